#!/usr/bin/env bash
# Installs the build into a distribution tree, runs the installer from it without a window in a
# fresh home, and starts the installed programs from a copy of the target elsewhere.
# Usage: installed_tree_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/dist" >/dev/null || fail "cmake --install"
"$source/tests/check_runpath.sh" "$tmp/dist" >"$tmp/out" || fail "installed run paths: $(cat "$tmp/out")"
"$source/tests/no_print_libraries_linked.sh" "$tmp/dist/bin/domora" >"$tmp/out" \
  || fail "installed program: $(cat "$tmp/out")"
export HOME=$tmp/home
unset XDG_DATA_HOME XDG_CONFIG_HOME DOMORA_WINDIR DOMORA_FONT_DIR
target="$tmp/Ziel Ordner"

"$tmp/dist/bin/domora-install" --target "$target" --yes >"$tmp/out" 2>&1 || fail "install: $(cat "$tmp/out")"
grep -q " -> $target/bin/domora\$" "$tmp/out" || fail "copies not printed"
for f in "$target/bin/domora" "$target/bin/domora-cli" "$target/1.dmr" "$target/dmr_db.dat" \
         "$target/DARODO.DAT" "$target/modem.lst" "$target/btx_konf.DAT" "$target/lib/libdmr_data.so" \
         "$target/lib/libzentel.so" "$target/lib/libdomora_print.so" \
         "$target/share/domora/fonts/mbk-g0g2-12x10.bdf" "$HOME/.local/share/fonts/mbk-g1g3-15x21.bdf" \
         "$HOME/.config/menus/applications-merged/velta-domora.menu"; do
  [ -f "$f" ] || fail "missing $f"
done
grep -qx "PATH=$target" "$HOME/.config/domora/domora.ini" || fail "INI without PATH"
if command -v desktop-file-validate >/dev/null; then
  for f in "$HOME"/.local/share/applications/velta-domora-*.desktop \
           "$HOME/.local/share/desktop-directories/velta-domora.directory"; do
    desktop-file-validate "$f" || fail "invalid $f"
  done
fi

# A second installation keeps the user's INI and plans.
printf '[FILES]\n1=Mein Plan\n' >>"$HOME/.config/domora/domora.ini"
cp "$HOME/.config/domora/domora.ini" "$tmp/ini.before"
echo "mein Plan" >"$target/1.dmr"
"$tmp/dist/bin/domora-install" --target "$target" --yes >/dev/null 2>&1 || fail "second install"
cmp -s "$tmp/ini.before" "$HOME/.config/domora/domora.ini" || fail "INI changed"
[ "$(cat "$target/1.dmr")" = "mein Plan" ] || fail "plan overwritten"

# The tree runs from another place: fonts and data are found beside the programs.
rm -rf "$HOME/.local/share/fonts"
mv "$target" "$tmp/moved"
"$tmp/moved/bin/domora-cli" cept render "$source/tests/zentel/fixtures/btx-pages/0.cept" \
  --png "$tmp/page.png" || fail "cept render from the moved tree"
[ -s "$tmp/page.png" ] || fail "no page"
"$tmp/moved/bin/domora-cli" plan dump "$tmp/moved/share/domora/data/1.dmr" >"$tmp/plan.json" \
  || fail "sample plan unreadable"
grep -q '"Familie Berger"' "$tmp/plan.json" || fail "sample plan without its household"
export XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
timeout 5 "$tmp/moved/bin/domora" >/dev/null 2>&1
[ $? -eq 124 ] || fail "domora did not keep running"
# Running, it has not loaded the print libraries: its first print command does.
"$tmp/moved/bin/domora" >/dev/null 2>&1 &
pid=$!
sleep 2
maps=$(cat "/proc/$pid/maps" 2>/dev/null)
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q libQt6Widgets <<<"$maps" || fail "domora did not start"
if grep -qE 'libQt6PrintSupport|libcups|libdomora_print' <<<"$maps"; then
  fail "print libraries loaded at start"
fi

# An empty target is refused; a relative one is taken from the current folder.
mkdir "$tmp/cwd"
(cd "$tmp/cwd" && "$tmp/dist/bin/domora-install" --target "" --yes) >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || fail "empty target not refused"
grep -q "Kein Zielverzeichnis angegeben !" "$tmp/err" || fail "message: $(cat "$tmp/err")"
[ -z "$(ls -A "$tmp/cwd")" ] || fail "installed into the current folder"
(export HOME=$tmp/home2; cd "$tmp/cwd" && "$tmp/dist/bin/domora-install" --target trel --yes) \
  >/dev/null 2>&1 || fail "relative target"
grep -qx "PATH=$tmp/cwd/trel" "$tmp/home2/.config/domora/domora.ini" || fail "relative PATH"
grep -qx "Exec=$tmp/cwd/trel/bin/domora" "$tmp/home2/.local/share/applications/velta-domora-domora.desktop" \
  || fail "relative Exec line"

# A missing file of the distribution stops the installation with the message.
rm "$tmp/dist/share/doc/domora/Liesmich.txt"
"$tmp/dist/bin/domora-install" --target "$tmp/t2" --yes >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] || fail "missing file not a failure"
grep -q "Datei kann nicht gefunden werden !" "$tmp/err" || fail "message: $(cat "$tmp/err")"
echo "installed tree: ok"
