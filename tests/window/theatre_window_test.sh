#!/bin/sh
# A kept replay watched like a film in the real window: chosen on REPLAYS,
# Space pauses it (the picture stops), period steps one frame (the picture
# changes once, then stops again), the speed raised to 8 times moves the
# timeline about eight times as fast as at the game's speed, a click on the
# timeline jumps there, and PLAY FROM HERE hands the game to the player: the
# window is the game's again, the keys move the ship, and the game kept at
# EXIT GAME names the frame taken over and replays headless to its end.
#   theatre_window_test.sh GAME HEADLESS PROJECT_ROOT ARTEFACT_DIR
set -u
game=$1
headless=$2
root=$3
. "$(dirname "$0")/helpers.sh"
begin "$4"
open_display 1024x768
replays="$XDG_DATA_HOME/pravonel/replays"
cd "$root" || fail "no project root"

# The committed full clear (3,036 frames, no checksum line) as a kept replay.
mkdir -p "$replays"
cp tests/demos/full_clear.dem "$replays/2026-01-02_03-04-05_clear_0hits.dem"

# The timeline runs from x 12 to 628 at y 438 to 446; what has been watched
# is light blue. played FILE: its watched part, in pixels.
played() { echo $(($(count "$1" 616 4 12 440 blue) / 4)); }
# wake: a pointer move, which shows the bar from the game's next frame on.
wake() {
  xdotool mousemove --window "$wid" 300 200
  xdotool mousemove --window "$wid" 320 240
  sleep 0.15
}
now() { date +%s.%N; }
# The picture above the bar, as one file to compare.
picture() { convert "$1" -crop 640x420+0+0 +repage "$2"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# rate WAIT NAME: pixels of the timeline watched a second, over WAIT seconds.
rate() {
  wake
  shot "$wid" "$out/$2-a.png"
  from=$(now)
  sleep "$1"
  wake
  shot "$wid" "$out/$2-b.png"
  to=$(now)
  a=$(played "$out/$2-a.png")
  b=$(played "$out/$2-b.png")
  awk -v a="$a" -v b="$b" -v f="$from" -v t="$to" 'BEGIN { printf "%.1f", (b - a) / (t - f) }'
}

start watch --lang en
until_seen 10 200 "the title" "$wid" "$out/title.png" 200 40 220 295 blue
click "$wid" 500 462
until_seen 5 40 "the list's headings" "$wid" "$out/list.png" 70 18 36 82 blue
click "$wid" 320 122
wait_titled '^Pravonel - replay$' >/dev/null || fail "the window is not titled as a replay"
until_seen 10 30 "the watched stage's hit counter" "$wid" "$out/watched.png" 100 20 0 0 red
wake
until_seen 3 20 "the bar's timeline" "$wid" "$out/bar.png" 616 4 12 440 blue

# 1. At the game's speed, the timeline moves on.
normal=$(rate 2 normal)
awk -v r="$normal" 'BEGIN { exit !(r >= 6 && r <= 20) }' ||
  fail "at the game's speed the timeline moved $normal pixels a second, wanted about 12.7"
echo "ok: at the game's speed, $normal pixels a second"

# 2. Paused, the picture stops; a frame on, it changes once and stops again.
press "$wid" space
sleep 0.3
shot "$wid" "$out/paused-a.png"
sleep 0.6
shot "$wid" "$out/paused-b.png"
picture "$out/paused-a.png" "$out/p-a.png"
picture "$out/paused-b.png" "$out/p-b.png"
[ "$(differing "$out/p-a.png" "$out/p-b.png")" = 0 ] || fail "the picture moved while paused"
press "$wid" period
sleep 0.3
shot "$wid" "$out/stepped-a.png"
sleep 0.6
shot "$wid" "$out/stepped-b.png"
picture "$out/stepped-a.png" "$out/s-a.png"
picture "$out/stepped-b.png" "$out/s-b.png"
[ "$(differing "$out/p-b.png" "$out/s-a.png")" -gt 0 ] || fail "a frame on, the picture did not change"
[ "$(differing "$out/s-a.png" "$out/s-b.png")" = 0 ] || fail "after one frame on, the picture went on moving"
echo "ok: paused, and stepped one frame"

# 3. Eight times the speed: three steps up from the game's own.
press "$wid" space
for step in 1 2 3; do press "$wid" equal; done
fast=$(rate 2 fast)
awk -v n="$normal" -v f="$fast" 'BEGIN { exit !(f >= 5 * n && f <= 11 * n) }' ||
  fail "at 8x the timeline moved $fast pixels a second against $normal at 1x"
echo "ok: at 8x, $fast pixels a second against $normal"

# 4. Paused again, a click a quarter along the timeline goes there.
press "$wid" space
click "$wid" 166 442
sleep 0.5
wake
shot "$wid" "$out/sought.png"
at=$(played "$out/sought.png")
# 154 pixels, less the marks drawn over the line (two pixels each) and the knob.
[ "$at" -ge 138 ] && [ "$at" -le 162 ] || fail "sought a quarter along, the timeline shows $at of 616 pixels"
echo "ok: a click on the timeline went to $at of 616 pixels"

# 5. PLAY FROM HERE: the game is the player's, from that frame.
wake
click "$wid" 480 465
wait_titled '^Pravonel$' >/dev/null || fail "taken over, the window is not the game's again"
xdotool keydown Left
sleep 1
xdotool keyup Left
leave watch
taken=$(ls "$replays" | grep -v '^2026-01-02_03-04-05_' | head -n 1)
[ -n "$taken" ] || fail "no replay kept of the game taken over: $(ls "$replays")"
frame=$(sed -n 's/^# taken_over: \([0-9]*\)$/\1/p' "$replays/$taken")
# A quarter of 3,036 frames, give or take the pixel a click lands on.
[ -n "$frame" ] && [ "$frame" -ge 720 ] && [ "$frame" -le 800 ] ||
  fail "the kept game names the frame taken over as '$frame', wanted about 759"
awk -v f="$frame" '$2 == "key" && $3 == 203 && $4 == "down" && $1 >= f { found = 1 } END { exit !found }' \
  "$replays/$taken" || fail "the player's Left after frame $frame is not in the kept game"
"$headless" --demo "$replays/$taken" >/dev/null 2>"$out/headless.err" ||
  fail "the kept game does not replay headless: $(cat "$out/headless.err")"
echo "ok: taken over at frame $frame, kept as $taken, replays headless"
echo "theatre window: passed"
