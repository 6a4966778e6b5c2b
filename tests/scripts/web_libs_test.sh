#!/bin/sh
# scripts/web-libs.sh when its downloads fail and when two builds run at
# once, with the source tree's own scripts and a cache folder of the
# test's own. Nothing is downloaded or compiled: stand-ins on PATH play
# apt-get, dpkg-source, emcc, emar, emcmake and cmake, each noting its calls.
#  1. a source that cannot be downloaded stops the build at once, with
#     apt-get's own words and the package named, before anything is
#     configured;
#  2. a second build started while the first runs waits for it (the
#     first's download is held until the second says it waits), then
#     uses what the first built: each source is downloaded once, and
#     both print the same prefix;
#  3. SDL's compiler checks: a build for a compiler with no answers kept
#     asks them all and writes down what CMake found; with that file kept
#     beside the recipe, the next build starts from it (CMake's -C); a
#     build for another compiler asks them all again.
#
#   web_libs_test.sh SOURCE_DIR
set -u
src=${1:?usage: web_libs_test.sh SOURCE_DIR}
script="$src/scripts/web-libs.sh"
# Polls of a hundred milliseconds before a step that never comes fails the test.
kPolls=300

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

tmp=$(mktemp -d /tmp/pravonel-web-libs.XXXXXX)
first="" second=""
cleanup() {
  for pid in $first $second; do kill "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
stubs="$tmp/stubs"
calls="$tmp/calls"
mkdir -p "$stubs"
. "$(dirname "$0")/../support/private_home.sh"
private_home "$tmp/home"

stub() { # NAME BODY
  printf '#!/bin/sh\n%s\n' "$2" >"$stubs/$1"
  chmod +x "$stubs/$1"
}
# shellcheck disable=SC2016  # the stand-ins' own variables, expanded when they run
{
  stub emcc 'echo "${STUB_EMCC:-emcc (stub) 0.0.0}"'
  stub emar ':'
  stub apt-cache '[ "$1" = showsrc ] && printf "Package: %s\nVersion: 1.0-stub\n" "$2"'
  # apt-get source -qq --download-only PACKAGE=VERSION, in the folder it
  # downloads to. STUB_APT: refuse (as an archive without the source does),
  # hold (until the test lets it go) or anything else: download.
  stub apt-get 'for arg; do package=$arg; done
package=${package%%=*}
echo "$package" >>"$STUB_CALLS/apt-get"
case "${STUB_APT:-}" in
  refuse) echo "E: Unable to find a source package for $package" >&2; exit 100 ;;
  hold) : >"$STUB_CALLS/held"; while [ ! -e "$STUB_CALLS/go" ]; do sleep 0.1; done ;;
esac
: >"${package}_1.0-stub.dsc"'
  # An unpacked source: its folder, and the headers the recipe copies.
  stub dpkg-source 'for arg; do dir=$arg; done; mkdir -p "$dir"; : >"$dir/zlib.h"; : >"$dir/zconf.h"'
  stub emcmake 'exec "$@"'
  # A configure (-B FOLDER) leaves a cache of what it found, as CMake's does.
  stub cmake 'echo "$*" >>"$STUB_CALLS/cmake"
while [ $# -gt 0 ]; do
  if [ "$1" = -B ]; then
    mkdir -p "$2"
    printf "CMAKE_C_COMPILER:STRING=emcc\nHAVE_SINF:INTERNAL=1\nHAVE_ALLOCA3:INTERNAL=\n" >"$2/CMakeCache.txt"
  fi
  shift
done'
}

export PATH="$stubs:$PATH" STUB_CALLS="$calls"

fresh() { rm -rf "$calls" "$XDG_CACHE_HOME"; mkdir -p "$calls"; }
count() { [ -f "$calls/$1" ] && grep -cx "$2" "$calls/$1" || echo 0; }

# Polls until COMMAND succeeds; fails after kPolls tries.
await() { # WHAT COMMAND...
  what=$1
  shift
  polls=0
  until "$@"; do
    polls=$((polls + 1))
    if [ "$polls" -ge "$kPolls" ]; then
      fail "$what never happened"
      return 1
    fi
    sleep 0.1
  done
}

# 1. The download refused.
fresh
STUB_APT=refuse "$script" >"$tmp/out" 2>"$tmp/err" </dev/null
status=$?
[ "$status" -eq 1 ] || fail "a refused download: status $status, not 1"
grep -qF 'E: Unable to find a source package for libsdl2' "$tmp/err" ||
  fail "a refused download: apt-get's own words are not shown"
grep -qF 'web-libs: cannot download the source of libsdl2' "$tmp/err" ||
  fail "a refused download: the package is not named"
[ ! -s "$calls/cmake" ] || fail "a refused download went on to configure: $(head -1 "$calls/cmake")"
[ -s "$tmp/out" ] && fail "a refused download printed a prefix: $(cat "$tmp/out")"
[ "$failures" -eq 0 ] && echo "ok   a refused download stops the build with apt-get's words"
grep -v 'none of the tested' "$tmp/err" | sed 's/^/     | /'

# 2. Two builds at once.
before=$failures
fresh
STUB_APT=hold "$script" >"$tmp/first.out" 2>"$tmp/first.err" </dev/null &
first=$!
await "the first build's download" test -e "$calls/held"
STUB_APT=download "$script" >"$tmp/second.out" 2>"$tmp/second.err" </dev/null &
second=$!
second_waits_or_ends() { grep -q 'waiting' "$tmp/second.err" || ! kill -0 "$second" 2>/dev/null; }
await "the second build's wait" second_waits_or_ends
: >"$calls/go"
wait "$first"
first_status=$?
wait "$second"
second_status=$?
first="" second=""
[ "$first_status" -eq 0 ] || fail "the first build: status $first_status: $(tail -2 "$tmp/first.err")"
[ "$second_status" -eq 0 ] || fail "the second build: status $second_status: $(tail -2 "$tmp/second.err")"
grep -qF 'another build of the web libraries is running; waiting for it' "$tmp/second.err" ||
  fail "the second build did not wait for the first: $(head -3 "$tmp/second.err")"
for package in libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer zlib; do
  [ "$(count apt-get "$package")" -eq 1 ] ||
    fail "$package downloaded $(count apt-get "$package") times, not once"
done
prefix=$(cat "$tmp/first.out")
if [ -z "$prefix" ] || [ ! -e "$prefix/.complete" ]; then
  fail "the first build left no complete prefix ($prefix)"
fi
[ "$(cat "$tmp/second.out")" = "$prefix" ] ||
  fail "the second build printed '$(cat "$tmp/second.out")', not the first's '$prefix'"
[ "$failures" -eq "$before" ] && echo "ok   a second build waits for the first and uses its libraries"
grep -v 'none of the tested' "$tmp/second.err" | sed 's/^/     | /'

# 3. SDL's checks, recorded and then used, from a copy of the scripts.
before=$failures
mkdir -p "$tmp/scripts"
cp "$src/scripts/web-libs.sh" "$src/scripts/web-libs-recipe.sh" "$tmp/scripts/"
kept="$tmp/scripts/web-libs-sdl2-checks.cmake"
sdl_configure() { grep -e '-DSDL_STATIC=ON' "$calls/cmake"; }
build_copy() { # NAME: runs the copied scripts from nothing cached
  fresh
  "$tmp/scripts/web-libs.sh" >"$tmp/$1.out" 2>"$tmp/$1.err" </dev/null ||
    fail "$1: status $?: $(tail -2 "$tmp/$1.err")"
}
build_copy asked
sdl_configure | grep -q -e '-C ' && fail "no answers kept, yet SDL's configure was given some"
recorded="$(cat "$tmp/asked.out")/share/pravonel/sdl2-checks.cmake"
grep -qF "SDL's checks ran in full" "$tmp/asked.err" || fail "a full configure did not say so"
grep -qx 'set(HAVE_SINF "1" CACHE INTERNAL "")' "$recorded" || fail "a found function is not recorded"
grep -qx 'set(HAVE_ALLOCA3 "" CACHE INTERNAL "")' "$recorded" || fail "a missing one is not recorded as missing"
grep -q CMAKE_C_COMPILER "$recorded" && fail "the compiler's path was recorded with the answers"
cp "$recorded" "$kept"
build_copy answered
sdl_configure | grep -qF -e "-C $kept" || fail "the kept answers were not used: $(sdl_configure)"
grep -qF "ran in full" "$tmp/answered.err" && fail "a configure from kept answers said it asked them all"
export STUB_EMCC="emcc (stub) 0.0.1"
build_copy other
unset STUB_EMCC
sdl_configure | grep -q -e '-C ' && fail "another compiler's configure was given this one's answers"
[ "$failures" -eq "$before" ] && echo "ok   SDL's checks are asked once, kept, and used for the same compiler only"

[ "$failures" -eq 0 ] || exit 1
echo "web libraries: all three cases passed"
