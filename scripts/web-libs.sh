#!/bin/sh
# Builds SDL2, SDL2_image, SDL2_ttf and freetype as static WebAssembly
# libraries from Debian's own source packages, into a cache outside the
# checkout, and prints the prefix they are installed in.
#
#   scripts/web-libs.sh           build what is missing, print the prefix
#   scripts/web-libs.sh --prefix  print the prefix without building
#
# Emscripten's own "ports" download their sources at build time, which a
# machine that only reaches Debian's archive cannot do. The cache folder is
# keyed by the source versions and by this script's build flags, so a
# change to either builds afresh and a fresh machine is the only one that
# pays for SDL's slow configure.
set -eu

here=$(cd "$(dirname "$0")" && pwd)

# Source versions, newest first. The first the archive serves is built, so
# a mirror that does not carry the newest security update still works.
sdl2_versions="2.26.5+dfsg-1"
image_versions="2.6.3+dfsg-1"
ttf_versions="2.20.1+dfsg-2"
freetype_versions="2.12.1+dfsg-5+deb12u4 2.12.1+dfsg-5+deb12u3 2.12.1+dfsg-5"

# Flags every library is compiled with (part of the cache key).
web_cflags="-O2"

say() { echo "web-libs: $*" >&2; }
fail() { say "$*"; exit 1; }

command -v emcc >/dev/null 2>&1 || fail "emcc not found; run scripts/setup.sh --web"
# Debian's emscripten finds its JavaScript helpers (acorn) through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The first version of a source package the archive serves, or nothing.
served_version() { # PACKAGE VERSIONS
  served=$(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p')
  for v in $2; do
    if printf '%s\n' "$served" | grep -qxF "$v"; then
      echo "$v"
      return 0
    fi
  done
  return 1
}

pick() { # PACKAGE VERSIONS
  served_version "$1" "$2" || fail "the archive serves none of $1 $2 (a deb-src entry is needed: scripts/setup.sh --web)"
}

cache_key() {
  # Comments may change without a rebuild; anything else builds afresh.
  { echo "$1 $2 $3 $4 $web_cflags"; emcc --version | head -1; grep -v "^[[:space:]]*#" "$0"; } \
    | sha256sum | cut -c1-12
}

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/pravonel"

if [ "${1:-}" = "--prefix" ]; then
  sdl2=$(pick libsdl2 "$sdl2_versions"); image=$(pick libsdl2-image "$image_versions")
  ttf=$(pick libsdl2-ttf "$ttf_versions"); freetype=$(pick freetype "$freetype_versions")
  echo "$cache_root/web-$(cache_key "$sdl2" "$image" "$ttf" "$freetype")"
  exit 0
fi

sdl2=$(pick libsdl2 "$sdl2_versions")
image=$(pick libsdl2-image "$image_versions")
ttf=$(pick libsdl2-ttf "$ttf_versions")
freetype=$(pick freetype "$freetype_versions")
prefix="$cache_root/web-$(cache_key "$sdl2" "$image" "$ttf" "$freetype")"

if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building SDL2 $sdl2, SDL2_image $image, SDL2_ttf $ttf, freetype $freetype for the web"
say "into $prefix (a fresh machine pays about ten minutes once)"
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
jobs=$(nproc 2>/dev/null || echo 2)

# Unpacked with Debian's patches applied, as Debian builds them.
fetch() { # PACKAGE VERSION -> the unpacked folder
  (cd "$work/src" && apt-get source -qq --download-only "$1=$2" >/dev/null 2>&1) \
    || fail "cannot download the source of $1 $2"
  dsc=$(ls "$work/src/$1_"*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$work/src/$1" >/dev/null \
    || fail "cannot unpack $dsc"
  echo "$work/src/$1"
}

# pkg-config must see only the web prefix, never the host's SDL.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""

cmake_web() { # SOURCE BUILD [OPTIONS...]
  src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$web_cflags" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 \
    || { tail -30 "$build.log" >&2; fail "configuring $(basename "$src") failed (log: $build.log)"; }
  cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 \
    || { tail -30 "$build.log" >&2; fail "building $(basename "$src") failed (log: $build.log)"; }
  cmake --install "$build" >>"$build.log" 2>&1 \
    || fail "installing $(basename "$src") failed (log: $build.log)"
}

# SDL2 with only what the game uses in a browser: video, events, timers,
# joysticks (the browser's gamepads); no audio, threads or dynamic loading.
src=$(fetch libsdl2 "$sdl2")
cmake_web "$src" "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_AUDIO=OFF -DSDL_THREADS=OFF -DSDL_LOADSO=OFF -DSDL_SENSOR=OFF -DSDL_HAPTIC=OFF \
  -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILE=ON

# freetype without the compressed-font and colour-glyph libraries.
src=$(fetch freetype "$freetype")
cmake_web "$src" "$work/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# SDL2_image reads PNG through its bundled decoder; nothing else is needed.
src=$(fetch libsdl2-image "$image")
cmake_web "$src" "$work/image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_PNG=ON

src=$(fetch libsdl2-ttf "$ttf")
cmake_web "$src" "$work/ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_FREETYPE=ON

# Some of these CMake builds install no pkg-config file; the game's build
# finds every library through one, so the missing ones are written here.
write_pc() { # NAME VERSION REQUIRES LIBS
  pc="$prefix/lib/pkgconfig/$1.pc"
  [ -e "$pc" ] && return 0
  cat >"$pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 built for the web by scripts/web-libs.sh
Version: $2
Requires: $3
Libs: -L\${libdir} $4
Cflags: -I\${includedir} -I\${includedir}/SDL2
PC
}
mkdir -p "$prefix/lib/pkgconfig"
upstream() { echo "${1%%+*}"; }  # 2.6.3+dfsg-1 -> 2.6.3
write_pc sdl2 "$(upstream "$sdl2")" "" "-lSDL2"
write_pc freetype2 "$(upstream "$freetype")" "" "-lfreetype"
write_pc SDL2_image "$(upstream "$image")" "sdl2" "-lSDL2_image"
write_pc SDL2_ttf "$(upstream "$ttf")" "sdl2 freetype2" "-lSDL2_ttf"

rm -rf "$work"
touch "$prefix/.complete"
say "done"
echo "$prefix"
