#!/bin/sh
# A game played in the real window with --record, then proved and watched:
# the headless runner replays the demo and meets every checkpoint the real
# game wrote; the same game is kept under the data folder; --replay plays it
# again in the window, by itself, whatever the mouse and keyboard do, and
# reading what it replays gives the very same demo; Escape twice ends it.
# The kept game's link (--share) plays it in the window too, to its end.
#   replay_window_test.sh GAME HEADLESS PROJECT_ROOT ARTEFACT_DIR
# GAME is the game itself (pravonel).
set -u
game=$1
headless=$2
root=$3
. "$(dirname "$0")/helpers.sh"
begin "$4"
kept_dir="$XDG_DATA_HOME/pravonel/replays"

# A malformed demo is named like the headless runner names it, before any window.
printf '0 pointer 1 2\n1 jump\n' >"$out/bad.dem"
err=$(without_display "$game" --replay "$out/bad.dem" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "a malformed demo ended with status $status, wanted 2"
case "$err" in
  "pravonel: $out/bad.dem:2: 'jump' is not an event"*) echo "ok: malformed demo named: $err" ;;
  *) fail "unexpected message for a malformed demo: $err" ;;
esac

# A demo that could not be written is told before the game, not after it.
err=$(without_display "$game" --record "$out/no/such/folder/x.dem" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "an unwritable demo ended with status $status, wanted 2"
case "$err" in
  "pravonel: cannot write the demo: $out/no/such/folder/"*) echo "ok: unwritable demo named: $err" ;;
  *) fail "unexpected message for an unwritable demo: $err" ;;
esac

# Play: START GAME, a mirror, a step left, then a while under fire, then EXIT GAME.
open_display 1024x768
cd "$root" || fail "no project root"
start play --record "$out/played.dem"
until_seen 10 200 "the title" "$wid" "$out/title.png" 200 40 220 295 blue
click "$wid" 320 362
until_seen 10 30 "the stage's hit counter" "$wid" "$out/play.png" 100 20 0 0 red
sleep 2.4
click "$wid" 320 300
xdotool keydown Left
sleep 0.3
xdotool keyup Left
xdotool mousemove --window "$wid" 200 250
sleep 3
press "$wid" Escape
until_seen 5 200 "the pause menu" "$wid" "$out/pause.png" 200 30 220 345 yellow
click "$wid" 320 412
wait_exit "$pid" 5
status=$?
[ "$status" -eq 0 ] || fail "the recording game ended with status $status: $(cat "$out/play.err")"
quiet play

grep -q '^# version: ' "$out/played.dem" || fail "the demo names no version"
grep -q '^# run: --seed [0-9]* --frames [0-9]*$' "$out/played.dem" || fail "the demo has no run line"
grep -q ' digest [0-9a-f]\{16\}$' "$out/played.dem" || fail "the demo has no checkpoint"
grep -q ' button left down$' "$out/played.dem" || fail "the clicks were not recorded"
grep -q ' key 203 down$' "$out/played.dem" || fail "the Left key was not recorded"
echo "ok: recorded $(grep -c . "$out/played.dem") lines, $(grep -c ' digest ' "$out/played.dem") checkpoints"

# The game is kept for the player too, as the very same demo with, in its
# header, the time it ended (UTC) and the game (how it ended, the hits, the
# time), and a checksum line at its end.
kept=$(ls "$kept_dir"/*_exit_*hits.dem 2>/dev/null | head -n 1)
[ -n "$kept" ] || fail "no kept replay under $kept_dir: $(ls "$kept_dir" 2>&1)"
grep -q '^# ended: [0-9-]*T[0-9:]*Z$' "$kept" || fail "the kept replay does not say when it ended"
grep -q '^# outcome: exit$' "$kept" || fail "the kept replay's outcome: $(grep '^# outcome' "$kept")"
grep -q '^# checksum: [0-9a-f]\{16\}$' "$kept" || fail "the kept replay has no checksum line"
grep -v '^# \(ended\|outcome\|hits\|time\|checksum\): ' "$kept" | cmp -s - "$out/played.dem" ||
  fail "the kept replay differs from the recorded demo"
echo "ok: kept as $(basename "$kept")"

# The headless runner meets every checkpoint of the real game.
"$headless" --demo "$out/played.dem" --trace "$out/played.trace" 2>"$out/headless.err" ||
  fail "the headless replay failed: $(cat "$out/headless.err")"
grep -q '^summary ' "$out/played.trace" || fail "no trace summary"
echo "ok: headless replay matches the real game: $(tail -n 1 "$out/played.trace")"

# Watch it (the newest kept replay) while the mouse and keyboard try to play;
# record what the watched game read.
start_titled '^Pravonel .* replay$' watch --replay last --record "$out/watched.dem"
until_seen 10 30 "the replayed stage" "$wid" "$out/replay.png" 100 20 0 0 red
xdotool mousemove --window "$wid" 500 100 click 1
press "$wid" Right
xdotool mousemove --window "$wid" 100 400 click 3
frames=$(sed -n 's/^# run: .*--frames \([0-9]*\)$/\1/p' "$out/played.dem")
# At the game's own speed the pause menu of its end comes; then the last
# frame stays.
until_seen $((frames / 30 + 10)) 200 "the replayed pause menu" "$wid" "$out/replay-end.png" 200 30 220 345 yellow
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the replay did not stay on its last frame"
shot "$wid" "$out/replay-end.png"
at_least 200 "the pause menu still shown at the end" "$out/replay-end.png" 200 30 220 345 yellow
xdotool keydown Escape keyup Escape
sleep 0.2
xdotool keydown Escape keyup Escape
wait_exit "$pid" 5
status=$?
[ "$status" -eq 0 ] || fail "the replay ended with status $status: $(cat "$out/watch.err")"
quiet watch
cmp -s "$out/watched.dem" "$out/played.dem" ||
  fail "the watched game read other input than the played one: $(diff "$out/played.dem" "$out/watched.dem" | head -n 5)"
echo "ok: the replay in the window plays the recorded game"

# The kept game as a link: --share prints it (no window needed), and
# --replay with the whole address plays it in the window as the file plays.
link=$(env -u DISPLAY "$game" --share "$kept" 2>"$out/share.err")
status=$?
[ "$status" -eq 0 ] || fail "--share ended with status $status: $(cat "$out/share.err")"
case "$link" in
  "http://127.0.0.1:8640/#r1."*) echo "ok: the kept game's link, ${#link} characters" ;;
  *) fail "--share printed no link: $link" ;;
esac
"$game" --replay "$link" --record "$out/linked.dem" 2>"$out/linked.err" &
pid=$!
wid=$(wait_titled '^Pravonel .* replay$') || fail "no window titled as a replay for the link"
until_seen 10 30 "the link's replayed stage" "$wid" "$out/link-replay.png" 100 20 0 0 red
until_seen $((frames / 30 + 10)) 200 "the link's replayed pause menu" "$wid" "$out/link-replay-end.png" 200 30 220 345 yellow
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the link's replay did not stay on its last frame"
xdotool keydown Escape keyup Escape
sleep 0.2
xdotool keydown Escape keyup Escape
wait_exit "$pid" 5
status=$?
[ "$status" -eq 0 ] || fail "the link's replay ended with status $status: $(cat "$out/linked.err")"
[ -s "$out/linked.err" ] && fail "the link's replay wrote to stderr: $(cat "$out/linked.err")"
cmp -s "$out/linked.dem" "$out/played.dem" ||
  fail "the link's replay read other input than the played game: $(diff "$out/played.dem" "$out/linked.dem" | head -n 5)"
echo "ok: the link plays the kept game in the window"

# Without the Left press the game parts from the recording: the window says
# so at the first checkpoint after it and stays until closed, status 1.
grep -v ' key 203 down$' "$out/played.dem" >"$out/edited.dem"
start_titled 'desynchronised at frame' edited --replay "$out/edited.dem"
xdotool keydown Escape keyup Escape
sleep 0.2
xdotool keydown Escape keyup Escape
wait_exit "$pid" 5
status=$?
[ "$status" -eq 3 ] || fail "a desynchronised replay ended with status $status, not its own 3"
press=$(sed -n 's/^\([0-9]*\) key 203 down$/\1/p' "$out/played.dem" | head -n 1)
checkpoint=$(awk -v press="$press" '$2 == "digest" && $1 > press { print $1; exit }' "$out/edited.dem")
[ "$(cat "$out/edited.err")" = "pravonel: $out/edited.dem: replay desynchronised at frame $checkpoint" ] ||
  fail "unexpected message for an edited replay: $(cat "$out/edited.err")"
echo "ok: an edited replay stops at frame $checkpoint"
echo "replay window: passed"
