#!/usr/bin/env bash
# Fails when a tracked text file still holds the markers of an unresolved merge.
cd "$1" || exit 2
pattern='^(<<<<<<<|>>>>>>>)( |$)|^=======$'
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  hits=$(git grep -n -I -E "$pattern" -- . ':!build')
else
  hits=$(grep -rnIE "$pattern" --exclude-dir=build --exclude-dir=.git .)
fi
if [ -n "$hits" ]; then
  echo "Merge-conflict markers left in:"; echo "$hits"; exit 1
fi
