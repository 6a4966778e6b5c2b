# How scripts/web-libs.sh builds each web library: sourced by it, with
# $prefix, $work, $jobs, the chosen versions ($sdl2, $image, $ttf,
# $freetype, $mixer, $zlib) and `fail` set. The cache key covers this file (without its
# comments), so any change here builds afresh.

# Flags every library is compiled with.
web_cflags="-O2"

# Unpacked with Debian's patches applied, as Debian builds them, into
# $fetched. It sets a variable rather than printing the folder: inside
# "$(fetch ...)" a failure would end only that subshell, and the build
# would go on with an empty folder.
fetch() { # PACKAGE VERSION
  log="$work/src/$1.download.log"
  if ! (cd "$work/src" && apt-get source -qq --download-only "$1=$2") >"$log" 2>&1; then
    sed 's/^/  /' "$log" >&2  # apt-get's own words say why
    fail "cannot download the source of $1 $2"
  fi
  dsc=$(ls "$work/src/$1_"*.dsc 2>/dev/null | head -1)
  [ -n "$dsc" ] || fail "the download of $1 $2 holds no .dsc file"
  dpkg-source --no-check -x "$dsc" "$work/src/$1" >/dev/null \
    || fail "cannot unpack $dsc"
  fetched="$work/src/$1"
}

# Configures, builds and installs one CMake project for the web; its log
# (with how long each step took) is in BUILD.log.
cmake_web() { # SOURCE BUILD [OPTIONS...]
  src=$1 build=$2
  shift 2
  started=$(date +%s)
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$web_cflags" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 \
    || { tail -30 "$build.log" >&2; fail "configuring $(basename "$src") failed (log: $build.log)"; }
  configured=$(date +%s)
  cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 \
    || { tail -30 "$build.log" >&2; fail "building $(basename "$src") failed (log: $build.log)"; }
  cmake --install "$build" >>"$build.log" 2>&1 \
    || fail "installing $(basename "$src") failed (log: $build.log)"
  echo "web-libs: $(basename "$build"): configured in $((configured - started)) s," \
       "built in $(($(date +%s) - configured)) s" >&2
}

# SDL2 with only what the game uses in a browser: video, events, timers,
# joysticks (the browser's gamepads), audio (the page's Web Audio); no
# threads or dynamic loading.
# Its CMake build is used, not its configure script: every feature check
# runs the compiler, and CMake's are fewer.
sdl2_options="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=ON -DSDL_THREADS=OFF
  -DSDL_LOADSO=OFF -DSDL_SENSOR=OFF -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILE=ON"

# Even so SDL asks the compiler some 160 questions (is there sinf? alloca.h?),
# each an emcc compile and link of nearly two seconds: six minutes of a
# fresh machine's build. The answers for one compiler, one SDL and these
# flags are kept in web-libs-sdl2-checks.cmake, and a build of the same
# three starts from them (CMake asks only what is not answered yet). Any
# other build asks everything, and leaves its answers in the prefix for
# the file.
sdl2_checks_file="$here/web-libs-sdl2-checks.cmake"
sdl2_checks_key() {
  printf '%s\n' "$(emcc --version 2>/dev/null | sed -n 1p)" "$sdl2" "$web_cflags" "$sdl2_options" \
    | sha256sum | cut -c1-16
}

# Writes the answers of a configure that asked everything, as an initial
# cache for CMake's -C.
record_sdl2_checks() { # KEY
  recorded="$prefix/share/pravonel/sdl2-checks.cmake"
  mkdir -p "$(dirname "$recorded")"
  {
    echo "# SDL's compiler checks answered for emscripten, read by web-libs-recipe.sh."
    echo "# Written by a configure that asked them all; the key names the compiler,"
    echo "# SDL and the flags they hold for."
    echo "# for: $1"
    sed -n 's/^\(\(HAVE\|LIBC\|STDC\)_[A-Za-z0-9_]*\):INTERNAL=\(.*\)$/set(\1 "\3" CACHE INTERNAL "")/p' \
      "$work/sdl2/CMakeCache.txt"
  } >"$recorded"
  say "SDL's checks ran in full; their answers are in $recorded" \
      "(kept as scripts/web-libs-sdl2-checks.cmake, a fresh machine skips them)"
}

build_sdl2() {
  fetch libsdl2 "$sdl2"
  key=$(sdl2_checks_key)
  # shellcheck disable=SC2086  # the options are words
  if grep -qxF "# for: $key" "$sdl2_checks_file" 2>/dev/null; then
    cmake_web "$fetched" "$work/sdl2" -C "$sdl2_checks_file" $sdl2_options
  else
    cmake_web "$fetched" "$work/sdl2" $sdl2_options
    record_sdl2_checks "$key"
  fi
}

# freetype without the compressed-font and colour-glyph libraries, but over
# the zlib built before it: without a zlib of its own to use, its gzip
# module carries a copy of zlib's inflate, whose names the game's zlib
# (for replay links) also defines, and the two cannot be linked together.
build_freetype() {
  fetch freetype "$freetype"
  cmake_web "$fetched" "$work/freetype" -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# zlib for the game's replay links: only raw deflate and the CRC, so only
# the sources of deflate and inflate are compiled (no gzip files, no
# configure script), into a static library with its two headers.
zlib_sources="adler32.c crc32.c deflate.c inflate.c inftrees.c inffast.c trees.c zutil.c"
build_zlib() {
  fetch zlib "$zlib"
  started=$(date +%s)
  build="$work/zlib"
  mkdir -p "$build" "$prefix/lib" "$prefix/include"
  for source in $zlib_sources; do
    emcc $web_cflags -c "$fetched/$source" -o "$build/${source%.c}.o" >>"$build.log" 2>&1 \
      || { tail -30 "$build.log" >&2; fail "compiling zlib's $source failed (log: $build.log)"; }
  done
  emar rcs "$prefix/lib/libz.a" "$build"/*.o >>"$build.log" 2>&1 \
    || fail "archiving zlib failed (log: $build.log)"
  cp "$fetched/zlib.h" "$fetched/zconf.h" "$prefix/include/" \
    || fail "installing zlib's headers failed"
  echo "web-libs: zlib: built in $(($(date +%s) - started)) s" >&2
}

# SDL2_image reads PNG through its bundled decoder; nothing else is needed.
build_image() {
  fetch libsdl2-image "$image"
  cmake_web "$fetched" "$work/image" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON
}

build_ttf() {
  fetch libsdl2-ttf "$ttf"
  cmake_web "$fetched" "$work/ttf" -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_FREETYPE=ON
}

# SDL2_mixer plays Ogg Vorbis through its bundled stb_vorbis decoder, and
# nothing else: no further library, no MIDI, MP3, FLAC, Opus or modules.
build_mixer() {
  fetch libsdl2-mixer "$mixer"
  cmake_web "$fetched" "$work/mixer" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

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

upstream() { echo "${1%%+*}"; }  # 2.6.3+dfsg-1 -> 2.6.3

write_missing_pc_files() {
  mkdir -p "$prefix/lib/pkgconfig"
  write_pc sdl2 "$(upstream "$sdl2")" "" "-lSDL2"
  write_pc freetype2 "$(upstream "$freetype")" "" "-lfreetype"
  write_pc SDL2_image "$(upstream "$image")" "sdl2" "-lSDL2_image"
  write_pc SDL2_ttf "$(upstream "$ttf")" "sdl2 freetype2" "-lSDL2_ttf"
  write_pc SDL2_mixer "$(upstream "$mixer")" "sdl2" "-lSDL2_mixer"
  write_pc zlib "$(upstream "${zlib#*:}")" "" "-lz"
}

build_web_libraries() {
  # pkg-config must see only the web prefix, never the host's SDL.
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  export PKG_CONFIG_PATH=""
  build_sdl2
  build_zlib
  build_freetype
  build_image
  build_ttf
  build_mixer
  write_missing_pc_files
}
