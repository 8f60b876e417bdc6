#!/usr/bin/env bash
# Shared by ./run and ./test: installs what is missing from Debian's packages, then configures
# and builds into build/ (or TRINKA_BUILD_DIR). Extra CMake options may be passed in
# TRINKA_CMAKE_OPTIONS.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  libgtest-dev googletest
  fonts-dejavu-core clang-format
  libxcb1-dev xvfb x11-utils xdotool
  qt6-translations-l10n
  dpkg-dev appstream desktop-file-utils man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="${TRINKA_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja ${TRINKA_CMAKE_OPTIONS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
