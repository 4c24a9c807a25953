#!/usr/bin/env bash
# Reads the dynamic section of every program and shared library below the given folders and
# fails on a run path entry (RPATH or RUNPATH) that is empty or relative: the dynamic loader
# takes either from the current folder, so a library planted where a program is started would
# run inside it. Entries must be absolute or start with $ORIGIN.
# Usage: check_runpath.sh DIR...
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: check_runpath.sh DIR..."; exit 2; }
command -v readelf >/dev/null || { echo "readelf not found"; exit 2; }
checked=0 bad=0
while IFS= read -r -d '' file; do
  # ELF files only (scripts and data are executable too, or named like libraries).
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
  checked=$((checked + 1))
  while IFS= read -r list; do
    # "a::b", ":a" and "a:" hold an empty entry; appending ":" keeps a trailing one for read.
    IFS=: read -r -a entries <<<"$list:"
    [ "${list: -1}" = ":" ] && entries+=("")
    for entry in "${entries[@]}"; do
      case $entry in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) echo "FAIL: $file: run path [$list] has the entry '$entry'"
           bad=$((bad + 1)); break ;;
      esac
    done
  done < <(readelf -dW "$file" 2>/dev/null | sed -n 's/.*(\(RPATH\|RUNPATH\)).*: \[\(.*\)\]$/\2/p')
done < <(find "$@" -path '*/CMakeFiles' -prune -o -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
[ "$checked" -gt 0 ] || { echo "FAIL: no program or library found below $*"; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "run paths of $checked programs and libraries: ok"
