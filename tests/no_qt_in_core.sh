#!/usr/bin/env bash
# Fails when a source of the pure C++ engines includes a Qt header.
cd "$1" || exit 2
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]Q[A-Za-z]' src/core zentel install/core 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Qt included from pure C++ code:"; echo "$hits"; exit 1
fi
