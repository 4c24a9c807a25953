#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Domora need.
# Idempotent: asks dpkg first and touches apt only when something is missing.
set -euo pipefail

PKGS=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev
  qt6-translations-l10n libgl-dev
  libfreetype-dev libpng-dev nlohmann-json3-dev libcups2-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth poppler-utils desktop-file-utils dpkg-dev appstream
  python3
)

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
