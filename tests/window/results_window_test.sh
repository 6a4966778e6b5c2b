#!/bin/sh
# The results and the practice screen in the real window. The headless
# runner plays full_clear.dem on past its clear and records what the game
# read; watched in the window (--replay), the clear message comes first,
# the results four seconds later: the light-blue RESULTS and the figures
# in yellow, kept on the last frame. The watched game writes no progress,
# so the game started next in the same folders has nothing reached: its
# PRACTICE screen opens 1a alone, the other forms show "???", and 1a
# starts a practice. The screenshots of both screens are the ones the
# README shows (docs/screenshots/results.png and practice.png).
#   results_window_test.sh GAME HEADLESS PROJECT_ROOT ARTEFACT_DIR
# GAME is the game itself (pravonel), HEADLESS the runner
# (pravonel-headless).
set -u
game=$1
headless=$2
root=$3
. "$(dirname "$0")/helpers.sh"
begin "$4"
progress="$XDG_DATA_HOME/pravonel/progress.txt"
cd "$root" || fail "no project root"

# The results come this many frames after the clear message, at 62.5
# frames a second.
results_delay=250

# now: seconds since the epoch, to the hundredth.
now() {
  date +%s.%N | cut -c1-13
}

# clear_shown FILE: the clear message's first line ("GAME CLEAR", white at
# (50, 50)) and its last (the credit, at (200, 130)); bullets alone light
# a few dozen pixels of either box.
clear_shown() {
  [ "$(count "$1" 110 20 50 50 white)" -ge 100 ] && [ "$(count "$1" 180 24 200 128 white)" -ge 200 ]
}

# results_shown FILE: the RESULTS heading, light blue at the top centre.
results_shown() {
  [ "$(count "$1" 160 30 240 20 blue)" -ge 200 ]
}

# 1. The demo: full_clear.dem, and 45 frames of its results after.
clear_at=$(awk '$2 == "clear" { print $1; exit }' tests/demos/full_clear.trace)
[ -n "$clear_at" ] || fail "full_clear.trace has no clear"
frames=$((clear_at + results_delay + 45))
"$headless" --demo tests/demos/full_clear.dem --frames "$frames" --record "$out/clear-results.dem" \
  --trace "$out/clear-results.trace" 2>"$out/headless.err" ||
  fail "the headless run past the clear failed: $(cat "$out/headless.err")"
grep -q "^$clear_at clear\$" "$out/clear-results.trace" ||
  fail "the headless run did not clear at frame $clear_at: $(grep clear "$out/clear-results.trace")"
grep -q "^# run: --seed 1 --frames $frames\$" "$out/clear-results.dem" ||
  fail "the recorded demo's run line: $(grep '^# run' "$out/clear-results.dem")"
echo "ok: recorded $frames frames, the clear at $clear_at"

# 2. Watched in the window, at the game's own speed.
open_display 1024x768
start_titled '^Pravonel .* replay$' replay --lang en --replay "$out/clear-results.dem"
until_seen 10 30 "the replayed stage's hit counter" "$wid" "$out/stage.png" 100 20 0 0 red
# Shots until the clear message, each timed from before it was taken: the
# clear came after the last shot without it had begun ($before), and as
# the game never runs faster than 62.5 frames a second, the results come
# at least four seconds after that.
limit=$(($(date +%s) + clear_at / 50 + 15))
before=$(now)
this=$before
until shot "$wid" "$out/clear.png" && clear_shown "$out/clear.png"; do
  [ "$(date +%s)" -lt "$limit" ] || fail "no clear message by frame $clear_at ($(cat "$out/replay.err"))"
  kill -0 "$pid" 2>/dev/null || fail "the replay ended before its clear: $(cat "$out/replay.err")"
  sleep 0.2
  before=$this
  this=$(now)
done
results_shown "$out/clear.png" && fail "the results came with the clear message"
at_least 30 "the hit counter beside the clear message" "$out/clear.png" 100 20 0 0 red
echo "ok: the clear message, without the results"
# Two seconds on, still under the four the results wait for (unless this
# machine took too long over the shots), the clear message without them.
sleep 1.5
shot "$wid" "$out/clear-later.png"
waited=$(echo "$(now) $before" | awk '{ printf "%.2f", $1 - $2 }')
if awk -v w="$waited" -v d=$results_delay 'BEGIN { exit !(w < d / 62.5 - 0.2) }'; then
  results_shown "$out/clear-later.png" && fail "the results came within ${waited}s of the clear, not 4 s"
  clear_shown "$out/clear-later.png" || fail "the clear message went within ${waited}s of its coming"
  echo "ok: within ${waited}s of the clear, no results yet"
else
  echo "note: the shot after the clear ended ${waited}s after the last without it, too late to tell"
fi
until_seen 8 200 "the RESULTS heading" "$wid" "$out/results.png" 160 30 240 20 blue
waited=$(echo "$(now) $before" | awk '{ printf "%.2f", $1 - $2 }')
awk -v w="$waited" -v d=$results_delay 'BEGIN { exit !(w > d / 62.5) }' ||
  fail "the results came within ${waited}s of the clear, before their 4 s"
at_least 150 "the figures (time, hits, forms defeated) in yellow" "$out/results.png" 100 90 330 80 yellow
at_least 500 "the nine forms' times in yellow" "$out/results.png" 60 200 250 206 yellow
at_least 150 "the TITLE button in yellow" "$out/results.png" 120 30 260 418 yellow
[ "$(count "$out/results.png" 100 20 0 0 red)" -lt 10 ] || fail "the stage's hit counter shows through the results"
clear_shown "$out/results.png" && fail "the clear message shows through the results"
echo "ok: the results, ${waited}s after the last shot before the clear"

# The demo's frames run out: the last frame, the results, stays until
# Escape.
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the replay did not stay on its last frame: $(cat "$out/replay.err")"
shot "$wid" "$out/results-held.png"
results_shown "$out/results-held.png" || fail "the last frame held is not the results"
press "$wid" Escape
sleep 0.2
press "$wid" Escape
wait_exit "$pid" 5
status=$?
[ "$status" -eq 0 ] || fail "the replay ended with status $status: $(cat "$out/replay.err")"
quiet replay
[ -e "$progress" ] && fail "the watched game was counted: $(cat "$progress")"
echo "ok: the results held at the end, and no progress written"

# 3. The practice screen with nothing reached: from the title, PRACTICE
# (left of OPTIONS).
start practice --lang en
xdotool mousemove --window "$wid" 320 240
until_seen 10 200 "the title" "$wid" "$out/title.png" 200 40 220 295 blue
at_least 100 "PRACTICE on the title" "$out/title.png" 110 24 85 440 yellow
click "$wid" 140 462
until_seen 5 200 "the PRACTICE heading" "$wid" "$out/practice-locked.png" 160 30 240 40 blue
sleep 0.3
shot "$wid" "$out/practice-locked.png"
# Each form's name in a 40 x 30 box around its place.
at_least 50 "1a open, in yellow" "$out/practice-locked.png" 40 30 296 116 yellow
[ "$(count "$out/practice-locked.png" 40 30 296 116 white)" -lt 10 ] || fail "1a is drawn in white"
form=0
for place in 300:120 400:120 500:120 300:210 400:210 500:210 300:300 400:300 500:300; do
  form=$((form + 1))
  [ $form -eq 1 ] && continue
  x=${place%:*}
  y=${place#*:}
  name="$(( (form - 1) / 3 + 1 ))$(echo abc | cut -c$(( (form - 1) % 3 + 1 )))"
  white=$(count "$out/practice-locked.png" 40 30 $((x - 4)) $((y - 4)) white)
  yellow=$(count "$out/practice-locked.png" 40 30 $((x - 4)) $((y - 4)) yellow)
  if [ "$white" -lt 50 ] || [ "$yellow" -ge 10 ]; then
    fail "$name is not locked: $white white and $yellow yellow pixels at ($x, $y)"
  fi
done
echo "ok: 1a open, the eight others locked"
at_least 100 "BACK in yellow" "$out/practice-locked.png" 80 24 280 420 yellow

# 4. 1a practised: its stage, then EXIT GAME.
click "$wid" 310 130
until_seen 5 30 "the practice's hit counter" "$wid" "$out/practice-play.png" 100 20 0 0 red
results_shown "$out/practice-play.png" && fail "the practice opened on its results"
sleep 0.5
leave practice
echo "ok: 1a practised and left"
if [ -e "$progress" ]; then
  grep -q '^furthest_form = -1$' "$progress" ||
    fail "a practice left undefeated reached a form: $(cat "$progress")"
fi
echo "results window: passed"
