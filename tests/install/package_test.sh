#!/usr/bin/env bash
# Makes the Debian package of the build, unpacks it into an empty root (dpkg -x) and starts
# the installed programs from there: they find their libraries, fonts and data from their own
# place. Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/work" -D CPACK_OUTPUT_FILE_PREFIX="$tmp" \
  >"$tmp/cpack.log" 2>&1 || fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(ls "$tmp"/domora_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6svg6 libcups2 libpng16-16; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
dpkg -x "$deb" "$tmp/root" || fail "dpkg -x"
usr=$tmp/root/usr
"$source/tests/check_runpath.sh" "$usr" >"$tmp/rp.log" || fail "run paths: $(cat "$tmp/rp.log")"
"$source/tests/no_print_libraries_linked.sh" "$usr/bin/domora" >"$tmp/rp.log" \
  || fail "packaged program: $(cat "$tmp/rp.log")"
for f in bin/domora bin/domora-cli bin/domora-install lib/libzentel.so lib/libdmr_data.so \
         lib/libdomora_print.so \
         share/domora/data/1.dmr share/domora/fonts/mbk-g0g2-12x10.bdf \
         share/applications/de.velta.domora.desktop share/metainfo/de.velta.domora.metainfo.xml \
         share/icons/hicolor/scalable/apps/de.velta.domora.svg share/doc/domora/README.md; do
  [ -f "$usr/$f" ] || fail "missing /usr/$f"
done
desktop-file-validate "$usr/share/applications/de.velta.domora.desktop" || fail "desktop entry"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$usr/share/metainfo/de.velta.domora.metainfo.xml" \
    >"$tmp/as.log" 2>&1 || fail "metainfo: $(cat "$tmp/as.log")"
fi

export HOME=$tmp/home
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME DOMORA_WINDIR DOMORA_FONT_DIR DISPLAY WAYLAND_DISPLAY
cd "$tmp" || exit 2
"$usr/bin/domora-cli" --version | grep -qx "domora-cli [0-9.]*" || fail "domora-cli --version"
"$usr/bin/domora-cli" plan dump "$usr/share/domora/data/1.dmr" >plan.json || fail "plan dump"
grep -q '"Familie Berger"' plan.json || fail "sample plan without its household"
"$usr/bin/domora-cli" cept render "$source/tests/zentel/fixtures/btx-pages/0.cept" --png page.png \
  || fail "cept render without the installed fonts"
[ -s page.png ] || fail "no page"
# Without a display: help and version answer all the same.
QT_QPA_PLATFORM= "$usr/bin/domora" --help >help.txt 2>&1 || fail "domora --help: $(cat help.txt)"
grep -q "^usage: domora" help.txt || fail "domora --help: $(cat help.txt)"
QT_QPA_PLATFORM= "$usr/bin/domora" --version | grep -qx "domora [0-9.]*" || fail "domora --version"
export XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$XDG_RUNTIME_DIR"
timeout 5 "$usr/bin/domora" >domora.log 2>&1
[ $? -eq 124 ] || fail "the installed domora did not keep running: $(cat domora.log)"
# Its first start has set up the data folder from the installation, and named it in the INI.
data=$HOME/.local/share/domora
cmp -s "$data/1.dmr" "$usr/share/domora/data/1.dmr" || fail "no sample plan in $data"
[ -f "$data/dmr_db.dat" ] || fail "no lenders' conditions in $data"
grep -qx "PATH=$data" "$HOME/.config/domora/domora.ini" \
  || fail "INI without the data folder: $(cat "$HOME/.config/domora/domora.ini")"
grep -qx "1=Beispielplan" "$HOME/.config/domora/domora.ini" || fail "sample plan not listed"
echo "package: ok"
