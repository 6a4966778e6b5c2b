#!/bin/sh
# Installs what is missing, builds the benchmarks (optimised) and runs them
# all, printing the figures: the simulation step headless, then the real SDL2
# backend in a virtual display with the software renderer (as on a machine
# without a GPU): full frames, start-up, pacing and peak memory.
# Then the browser build in headless chromium against its budgets (its download,
# its first title frame, its frame rate, the length of two demos' links),
# failing when one is broken.
#   scripts/bench.sh            everything (two minutes once built)
#   scripts/bench.sh --quick    fewer repetitions, a shorter pacing run
#   scripts/bench.sh --native   everything but the browser build
#   scripts/bench.sh --web      the browser build alone
set -eu
cd "$(dirname "$0")/.."
dir=build/bench
bench="$dir/bench"

# The median of the numbers on standard input.
median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

# The windowed part, run by the script itself inside the virtual display.
in_display() {
  starts="$1" pacing_frames="$2" quick="$3"
  # shellcheck disable=SC2086  # empty or one word
  "$bench/frame_bench" $quick
  echo "== sound: an effect's start (goal: heard within 32 ms)"
  # shellcheck disable=SC2086
  "$bench/sound_bench" $quick
  echo "== start-up: $starts starts, each in its own process"
  runs=$(mktemp)
  i=0
  while [ "$i" -lt "$starts" ]; do
    "$bench/startup_bench" "$(date +%s%N)" | tee -a "$runs"
    i=$((i + 1))
  done
  # Fields: ... launch-to-first-frame <ms> ms first-start-game-frame <ms> ms
  echo "median launch to first frame $(awk '{ print $9 }' "$runs" | median) ms (goal 300)"
  echo "median first START GAME frame $(awk '{ print $12 }' "$runs" | median) ms (goal 8)"
  rm -f "$runs"
  echo "== pacing: $pacing_frames frames (goals: none under 16 ms, median 16.5 ms, p99 17.5 ms)"
  "$bench/pacing_bench" "$pacing_frames"
  echo "== peak resident memory (goal 64 MiB)"
  times=$(mktemp)
  /usr/bin/time -v "$bench/full_game_bench" 2>"$times"
  echo "a whole game, real backend: $(peak_mib "$times") MiB"
  rm -f "$times"
}

# The largest resident set in a /usr/bin/time -v report, in MiB.
peak_mib() {
  awk '/Maximum resident set size/ { printf "%.1f", $6 / 1024 }' "$1"
}

if [ "${1:-}" = "--in-display" ]; then
  shift
  in_display "$@"
  exit 0
fi

quick="" pacing_frames=3000 starts=7 native=yes web=yes loads=5
case "${1:-}" in
  --quick) quick="--quick" pacing_frames=600 starts=3 loads=3 ;;
  --native) web="" ;;
  --web) native="" ;;
esac

if [ -n "$native" ]; then
  scripts/setup.sh --bench
  [ -n "$web" ] && scripts/setup.sh --web
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DPRAVONEL_TESTS=OFF >/dev/null
  targets="sim_bench frame_bench sound_bench startup_bench pacing_bench full_game_bench replays_bench theatre_bench"
  [ -f tools/CMakeLists.txt ] && targets="$targets pravonel-headless"
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$(nproc)" --target $targets
fi

echo
echo "== this machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$native" ]; then
  # shellcheck disable=SC2086
  "$bench/sim_bench" $quick
  echo "== REPLAYS over thirty hour-long replays and a 63 MB file (goals: opens in 16 ms," \
       "at most 4 ms a frame checking)"
  "$bench/replays_bench" || true
  echo "== a replay watched as a film (goals: a seek within 100 ms in the full clear, 150 ms in" \
       "ten minutes; the moments under 64 MiB; a display frame at 8x within 16 ms)"
  "$bench/theatre_bench" || true
  # SDL's software renderer, and the window shown without OpenGL; the sound
  # on SDL's dummy device (which takes the mixer's buffers at the real rate)
  # unless SDL_AUDIODRIVER names another.
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" --in-display "$starts" "$pacing_frames" "$quick"
  headless="$dir/tools/headless/pravonel-headless"
  if [ -x "$headless" ]; then
    times=$(mktemp)
    /usr/bin/time -v "$headless" --autoplay >/dev/null 2>"$times" || true
    echo "an autoplayed clear, headless: $(peak_mib "$times") MiB"
    rm -f "$times"
  fi
fi

if [ -n "$web" ]; then
  [ -n "$native" ] || scripts/setup.sh --web
  echo "== the browser build (budgets: at most 2.5 MB gzip -9, first title frame within 400 ms," \
       "62.5 frames a second within 2 %; links of full_clear within 2,000 characters, mouse_run 8,000)"
  built=$(scripts/web.sh)  # a failed build stops the bench here
  printf '%s\n' "$built" | grep '^web.sh: '
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  # Exits with status 1, and so fails the bench, when a budget is broken.
  node bench/web_budgets.mjs build/web "$loads"
fi
