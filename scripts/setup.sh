#!/bin/sh
# Installs what building, playing and testing Pravonel need on Debian 12,
# skipping apt entirely when everything is already there.
#   scripts/setup.sh          what the game needs to build and run
#   scripts/setup.sh --quick  that and GoogleTest: all scripts/test.sh --quick
#                             needs (no virtual display, clang or lintian)
#   scripts/setup.sh --test   also what every test needs (a virtual display,
#                             clang for the fuzzer, lintian etc.)
#   scripts/setup.sh --bench  what the tests need and /usr/bin/time
#   scripts/setup.sh --web    what the browser build and its browser test need
#                             (and a deb-src entry, for the SDL libraries' sources)
#   scripts/setup.sh --all    everything above
set -eu

mode="${1:-}"
case "$mode" in
  ""|--quick|--test|--bench|--web|--all) ;;
  -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "setup: unknown mode '$mode' (try --help)" >&2; exit 2 ;;
esac
want() { # want MODE...: true when the requested mode is one of MODE or --all
  for m in "$@"; do [ "$mode" = "$m" ] && return 0; done
  [ "$mode" = "--all" ]
}

packages="build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev zlib1g-dev
libfontconfig-dev fonts-vlgothic"
if want --quick --test --bench; then
  packages="$packages googletest libgtest-dev"
fi
if want --test --bench; then
  packages="$packages libbenchmark-dev xvfb xauth xdotool
desktop-file-utils appstream imagemagick x11-utils clang libclang-rt-14-dev openbox lintian"
fi
if want --bench; then
  packages="$packages time"
fi
if want --web; then
  # emscripten builds the game and the SDL libraries (from Debian's sources,
  # unpacked by dpkg-dev); chromium and npm run the browser test.
  packages="$packages emscripten dpkg-dev xz-utils chromium fonts-liberation"
  # Node.js runs emscripten and the browser test; a machine that has its own
  # (with npm) keeps it, any other gets Debian's.
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"
fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

sudo=""
as_root() {
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "setup: run as root or install sudo" >&2; exit 1; }
    sudo="sudo"
  fi
}

# The web libraries are built from Debian's own source packages, which apt
# only offers with a deb-src entry. The entry is this machine's own Debian
# entry with its type changed, so it names whatever mirror the machine uses.
deb_src_list=/etc/apt/sources.list.d/pravonel-deb-src.sources
need_update=""
if want --web && ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
  as_root
  sources=/etc/apt/sources.list.d/debian.sources
  if [ -e "$deb_src_list" ] || [ -e "${deb_src_list%.sources}.list" ]; then
    :  # written before; only the update is missing
  elif [ -r "$sources" ]; then
    sed -n 's/^Types:.*deb\b.*/Types: deb-src/; p' "$sources" | $sudo tee "$deb_src_list" >/dev/null
  elif grep -qs '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list \
      | $sudo tee "${deb_src_list%.sources}.list" >/dev/null
  else
    echo "setup: no Debian apt source found to copy as a deb-src entry" >&2
    exit 1
  fi
  need_update=yes
fi

[ -z "$missing" ] && [ -z "$need_update" ] && exit 0

as_root
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
