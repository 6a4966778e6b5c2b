#!/bin/sh
# Builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype and zlib as static WebAssembly
# libraries from Debian's own source packages, into a cache outside the
# checkout, and prints the prefix they are installed in.
#
#   scripts/web-libs.sh           build what is missing, print the prefix
#   scripts/web-libs.sh --prefix  print the prefix without building
#
# Emscripten's own "ports" download their sources at build time, which a
# machine that only reaches Debian's archive cannot do. The cache folder is
# keyed by the source versions, the compiler and the recipe
# (web-libs-recipe.sh), so a change to any of them builds afresh; SDL's
# slow configure starts from the answers its checks gave before
# (web-libs-sdl2-checks.cmake), when they are for this compiler. A
# second build of the same libraries (another clone, the test command)
# waits for the one running and uses what it built. A source that cannot
# be downloaded stops the build with apt-get's own words.
set -eu

here=$(cd "$(dirname "$0")" && pwd)

# Source versions the build is tested with, newest first. The first the
# archive serves is built, so a mirror that does not carry the newest
# security update still works. How each library is configured is in
# web-libs-recipe.sh.
sdl2_versions="2.26.5+dfsg-1"
image_versions="2.6.3+dfsg-1"
ttf_versions="2.20.1+dfsg-2"
mixer_versions="2.6.2+dfsg-2"
freetype_versions="2.12.1+dfsg-5+deb12u4 2.12.1+dfsg-5+deb12u3 2.12.1+dfsg-5"
# zlib: Debian's first release of 1.2.13. Its security update changes only
# minizip, which the recipe does not compile (it builds deflate and inflate
# alone), and its source is not on every mirror: listed first, it would be
# picked and then fail to download.
zlib_versions="1:1.2.13.dfsg-1"

say() { echo "web-libs: $*" >&2; }
fail() { say "$*"; exit 1; }

command -v emcc >/dev/null 2>&1 || fail "emcc not found; run scripts/setup.sh --web"
# Debian's emscripten finds its JavaScript helpers (acorn) through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The version of a source package to build: the first tested one the
# archive serves, else the newest it serves.
served_version() { # PACKAGE VERSIONS
  served=$(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p')
  [ -n "$served" ] || fail "the archive serves no source of $1 (a deb-src entry is needed: scripts/setup.sh --web)"
  for v in $2; do
    if printf '%s\n' "$served" | grep -qxF "$v"; then
      echo "$v"
      return 0
    fi
  done
  # Debian drops a version from its archive once an update replaces it:
  # then the newest it serves is built, and the cache key says which.
  newest=$(printf '%s\n' "$served" | sort -V | tail -1)
  say "none of the tested versions of $1 ($2) is served any more; building $newest"
  echo "$newest"
}

pick() { served_version "$1" "$2"; }

# The versions, the compiler and the recipe (without its comments, with
# SDL's recorded checks) name the cache: a change to any of them builds afresh.
cache_key() {
  { echo "$1 $2 $3 $4 $5 $6"
    emcc --version 2>/dev/null | sed -n 1p
    grep -v "^[[:space:]]*#" "$here/web-libs-recipe.sh"
    grep -sv "^[[:space:]]*#" "$here/web-libs-sdl2-checks.cmake"; } \
    | sha256sum | cut -c1-12
}

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/pravonel"

if [ "${1:-}" = "--prefix" ]; then
  sdl2=$(pick libsdl2 "$sdl2_versions"); image=$(pick libsdl2-image "$image_versions")
  ttf=$(pick libsdl2-ttf "$ttf_versions"); freetype=$(pick freetype "$freetype_versions")
  mixer=$(pick libsdl2-mixer "$mixer_versions"); zlib=$(pick zlib "$zlib_versions")
  echo "$cache_root/web-$(cache_key "$sdl2" "$image" "$ttf" "$freetype" "$mixer" "$zlib")"
  exit 0
fi

sdl2=$(pick libsdl2 "$sdl2_versions")
image=$(pick libsdl2-image "$image_versions")
ttf=$(pick libsdl2-ttf "$ttf_versions")
freetype=$(pick freetype "$freetype_versions")
mixer=$(pick libsdl2-mixer "$mixer_versions")
zlib=$(pick zlib "$zlib_versions")
prefix="$cache_root/web-$(cache_key "$sdl2" "$image" "$ttf" "$freetype" "$mixer" "$zlib")"

# Two builds on one machine (two clones, or a clone and the test command)
# share the cache: the second would remove the first's work under it. So a
# build holds a lock on its prefix, and a second one waits for it, then
# finds the libraries the first built (or builds them, when the first
# failed). The lock goes with the process, however it ends.
command -v flock >/dev/null 2>&1 || fail "flock not found (util-linux)"
mkdir -p "$cache_root"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  say "another build of the web libraries is running; waiting for it to end ($prefix)"
  flock 9 || fail "cannot lock $prefix.lock"
fi

if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building SDL2 $sdl2, SDL2_image $image, SDL2_ttf $ttf, SDL2_mixer $mixer, freetype $freetype, zlib $zlib for the web"
say "into $prefix (a fresh machine pays a few minutes once)"
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
jobs=$(nproc 2>/dev/null || echo 2)

# shellcheck source=scripts/web-libs-recipe.sh
. "$here/web-libs-recipe.sh"
build_web_libraries

rm -rf "$work"
touch "$prefix/.complete"
say "done"
echo "$prefix"
