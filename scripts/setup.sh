#!/bin/sh
# Installs what building, playing and testing Pravonel need on Debian 12,
# skipping apt entirely when everything is already there.
#   scripts/setup.sh          what the game needs to build and run
#   scripts/setup.sh --test   also what the tests need (a virtual display etc.)
#   scripts/setup.sh --bench  what the tests need and /usr/bin/time
set -eu

packages="build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
libfontconfig-dev libinih-dev fonts-vlgothic"
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--bench" ]; then
  packages="$packages googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool
desktop-file-utils appstream imagemagick x11-utils clang libclang-rt-14-dev openbox lintian"
fi
if [ "${1:-}" = "--bench" ]; then
  packages="$packages time"
fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
