#!/usr/bin/env bash
# Fails when a window outside the shell includes a shell header: the shell sits on top of the
# views, dialogs and the terminal, never below them.
cd "$1" || exit 2
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*"gui/shell/' src/gui --include='*.h' --include='*.cpp' \
  | grep -v '^src/gui/shell/')
if [ -n "$hits" ]; then
  echo "gui/shell included from below the shell:"; echo "$hits"; exit 1
fi
