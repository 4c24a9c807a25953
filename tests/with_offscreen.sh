#!/usr/bin/env bash
# Runs a Qt test without a display, with a private runtime directory.
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d) || exit 2
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
"$@"; rc=$?
rm -rf "$XDG_RUNTIME_DIR"
exit $rc
