#!/bin/sh
# Installs what is missing, then builds and runs every test twice: an
# optimised build, and a build under AddressSanitizer and UndefinedBehaviorSanitizer;
# then checks the Debian package with lintian, builds the game for the browser and
# plays it in chromium (tests/web/run.sh), and fuzzes the demo reader.
#
#   scripts/test.sh                    everything (what CI runs)
#   scripts/test.sh --native           everything but the browser build, for a quicker loop
#   scripts/test.sh --quick [FILTER]   the game's headless tests only, optimised, without
#                                      sanitizers, fuzzing or windows; FILTER is a GoogleTest
#                                      filter such as 'Mirror.*' (default: all of them)
set -eu
cd "$(dirname "$0")/.."
# What each way needs, and no more: the quick loop builds and runs only the
# headless tests, so it needs neither a virtual display nor clang nor lintian.
web=yes
setup=--all
case "${1:-}" in
  --native) web="" setup=--test ;;
  --quick) web="" setup=--quick ;;
esac
# Each stage's time, printed as it ends and all together at the end, so a
# slow stage shows where the run's time goes (tests/README.md has the figures).
started=$(date +%s)
stage_began=$started
times=""
stage_done() {
  now=$(date +%s)
  times="$times$(printf '  %-44s %5d s' "$1" $((now - stage_began)))
"
  echo "-- $1: $((now - stage_began)) s"
  stage_began=$now
}

scripts/setup.sh "$setup"
[ "$setup" = --quick ] || stage_done "installing what is missing"
jobs="$(nproc)"

if [ "${1:-}" = "--quick" ]; then
  cmake -S . -B build/quick -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAVONEL_BENCHMARKS=OFF \
    -DPRAVONEL_SDL_TESTS=OFF >/dev/null
  cmake --build build/quick -j "$jobs" --target pravonel_tests
  exec build/quick/tests/pravonel_tests --gtest_brief=1 --gtest_filter="${2:-*}"
fi

# Two builds need nothing the others make: the web libraries (a fresh
# machine builds them once, most of it one compiler check after another)
# and the fuzz target (clang). They start now in the background at the
# lowest priority, so they take the processor only where the builds and the
# tests leave it idle (a window test waiting on its game); the stages that
# use them wait for them.
mkdir -p build
# Each runs in a process group of its own, so that a run that ends early (a
# failed stage, Ctrl+C) ends it with everything it started; not in a session
# of its own, where the kernel's per-session scheduling would weigh it equal
# to the run and its low priority would count for nothing.
own_group='setpgrp(0, 0); exec @ARGV or die "test.sh: cannot run $ARGV[0]: $!\n"'
background=""
end_background() { for pid in $background; do kill -- "-$pid" 2>/dev/null || true; done; }
trap end_background EXIT
trap 'exit 130' INT TERM
web_libs=""
if [ -n "$web" ]; then
  perl -e "$own_group" nice -n 19 scripts/web-libs.sh </dev/null >build/web-libs.log 2>&1 &
  web_libs=$!
  background="$web_libs"
fi
perl -e "$own_group" nice -n 19 sh -c "CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPRAVONEL_SANITIZE=ON -DPRAVONEL_FUZZ=ON -DPRAVONEL_BENCHMARKS=OFF -DPRAVONEL_SDL_TESTS=OFF \
    -DPRAVONEL_WERROR=ON >/dev/null && cmake --build build/fuzz -j $jobs --target pravonel-fuzz-demo" \
  </dev/null >build/fuzz-build.log 2>&1 &
fuzz_build=$!
background="$background $fuzz_build"

# await PID LOG WHAT: waits for a background build; when it failed, its log
# is shown and the run ends.
await() {
  if ! wait "$1"; then
    cat "$2" >&2
    echo "test.sh: $3 failed (log: $2)" >&2
    exit 1
  fi
}

# run_suite DIR CTEST_ARGS -- CMAKE_ARGS...
run_suite() {
  dir="$1"; ctest_args="$2"; shift 2
  echo "== $dir"
  cmake -S . -B "$dir" -DPRAVONEL_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  stage_done "build $dir"
  # shellcheck disable=SC2086  # a list of words
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" $ctest_args
  stage_done "tests of $dir"
}

run_suite build/test "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Under the sanitizers every test but those of the source tree and the
# scripts (label "source"), which no build changes and which have just run.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/asan "--label-exclude source" \
  -DCMAKE_BUILD_TYPE=Debug -DPRAVONEL_SANITIZE=ON -DPRAVONEL_BENCHMARKS=OFF

# The Debian package, built as scripts/package-deb.sh builds it, with lintian:
# any error or warning fails the run.
echo "== build/deb"
scripts/package-deb.sh --lint
stage_done "the Debian package"

# The browser build (the web libraries come from a cache outside the
# checkout; a fresh machine builds them once), the WebAssembly runner's
# traces against the native ones, and the game played in chromium.
if [ -n "$web" ]; then
  echo "== build/web"
  await "$web_libs" build/web-libs.log "building the web libraries"
  grep '^web-libs: ' build/web-libs.log || true
  scripts/web.sh
  stage_done "the browser build"
  tests/web/run.sh build/test/tools/headless/pravonel-headless
  stage_done "tests of the browser build"
fi

# The demo fuzz target under libFuzzer (clang, ASan, UBSan) for a minute from
# the seed corpus; a crash, leak, sanitizer report or timeout fails the run
# and leaves the input in build/fuzz/findings/ (tests/fuzz/README.md).
echo "== build/fuzz"
await "$fuzz_build" build/fuzz-build.log "building the fuzz target"
mkdir -p build/fuzz/corpus build/fuzz/findings
cp tests/fuzz/corpus/* build/fuzz/corpus/
find tests/demos -name '*.dem' -exec cp {} build/fuzz/corpus/ \;
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build/fuzz/tests/fuzz/pravonel-fuzz-demo -max_total_time=60 -timeout=60 -print_final_stats=1 \
  -dict=tests/fuzz/demo.dict -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus
stage_done "a minute of fuzzing (its build ran beside)"
printf 'Stage times:\n%s  %-44s %5d s\n' "$times" "the whole run" $(($(date +%s) - started))
echo "All tests passed."
