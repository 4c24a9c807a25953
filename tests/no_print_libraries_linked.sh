#!/usr/bin/env bash
# Fails when a program needs Qt's print support or CUPS (a NEEDED entry of its dynamic
# section): they belong to the print module lib/libdomora_print.so, which is loaded at the
# first print command, and would otherwise be loaded at every start.
# Usage: no_print_libraries_linked.sh PROGRAM...
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: no_print_libraries_linked.sh PROGRAM..."; exit 2; }
command -v readelf >/dev/null || { echo "readelf not found"; exit 2; }
bad=0
for program in "$@"; do
  needed=$(readelf -dW "$program" 2>/dev/null | sed -n 's/.*(NEEDED).*: \[\(.*\)\]$/\1/p')
  [ -n "$needed" ] || { echo "FAIL: $program: no dynamic section"; bad=1; continue; }
  hits=$(grep -E '^lib(Qt6PrintSupport|cups)\.' <<<"$needed")
  if [ -n "$hits" ]; then
    echo "FAIL: $program needs" $hits
    bad=1
  fi
done
[ "$bad" -eq 0 ] || exit 1
echo "print libraries needed by none of $# programs: ok"
