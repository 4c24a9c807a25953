#!/usr/bin/env bash
# Sets up a first Domora installation for a user, as the installer would: the private INI
# file in the Windows directory, pointing at a data directory that holds the sample plan
# "Beispielplan". Does nothing when the Windows directory already exists.
# Usage: first-start.sh WINDIR DATADIR DOMORA-CLI
set -euo pipefail
windir=$1 datadir=$2 cli=$3
[ -e "$windir" ] && exit 0
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$datadir"
# The lenders' conditions that the credit dialogs offer.
cp "$here/data/dmr_db.dat" "$datadir/dmr_db.dat"
"$cli" plan create "$here/data/sample-plan.json" "$datadir/1.dmr"
mkdir -p "$windir"
tmp=$(mktemp "$windir/.domora.ini.XXXXXX")
cat >"$tmp" <<INI
[inifile]
magicnumber=1234
version=100

[LOCATION]
PATH=$datadir

[FILES]
1=Beispielplan
INI
mv "$tmp" "$windir/domora.ini"
echo "Domora: erste Einrichtung in $windir (Daten in $datadir)"
