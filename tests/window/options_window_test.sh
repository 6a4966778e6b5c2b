#!/bin/sh
# The options screen in the real window, worked by the keyboard alone: from
# the title, OPTIONS; down to moving left's second key (A), which becomes J;
# Escape keeps it in the settings file. A recorded game then moves left
# with J and not with A, and so does the next start's, as its headless
# replay shows. The screen's screenshots, in English and Japanese and
# waiting for a key, are the ones the README shows (docs/screenshots/).
#   options_window_test.sh GAME HEADLESS PROJECT_ROOT ARTEFACT_DIR
# GAME is the game itself (pravonel), HEADLESS the runner
# (pravonel-headless).
set -u
game=$1
headless=$2
root=$3
. "$(dirname "$0")/helpers.sh"
begin "$4"
open_display 1024x768
cd "$root" || fail "no project root"

# The game's own key codes in a demo: what the game read.
key_a=30
key_escape=1

# start_at_title NAME [OPTIONS]: starts the game, puts the pointer over
# the window once (the window then has the keyboard) and waits for the
# title; sets pid and wid. The pointer stays there from then on: the mouse,
# moved, would take the menus' pointer back from the keyboard.
start_at_title() {
  start "$@"
  xdotool mousemove --window "$wid" 320 240
  until_seen 10 200 "$name: the title" "$wid" "$out/$name-title.png" 200 40 220 295 blue
}

# key NAME [SECONDS]: a real key press, held SECONDS (default 0.08), to the
# window under the pointer, without moving it.
key() {
  xdotool keydown "$1"
  sleep "${2:-0.08}"
  xdotool keyup "$1"
  sleep 0.08
}

# ship_x FILE: the mean x of the lit pixels in the ship's band (y 413 to
# 447, where it stays while it only moves sideways).
ship_x() {
  convert "$1" -crop 640x34+0+413 +repage -depth 8 txt:- |
    awk -F'[(),]+' 'NR > 1 && $3 + $4 + $5 > 60 { n++; sum += $1 }
      END { if (n < 40) print "none"; else printf "%.1f\n", sum / n }'
}

# options NAME: from the title, by keyboard: Up (from no entry, the last:
# REPLAYS), Up again (OPTIONS) and Enter; waits for the screen's light-blue headings of the
# controls (the key columns and the pad's), where the title shows nothing.
options() {
  [ "$(count "$out/$name-title.png" 560 22 60 238 blue)" -lt 20 ] ||
    fail "$1: the title already shows blue where the options' headings go"
  key Up
  key Up
  key Return
  until_seen 5 150 "$1: the options screen's headings" "$wid" "$out/$1.png" 560 22 60 238 blue
}

# leave_game NAME: a game in play: Escape, then by keyboard from no entry
# Down to RETRY GAME and Down to EXIT GAME (the mark beside it), Enter; the
# game must end with status 0 and nothing on stderr.
leave_game() {
  key Escape
  until_seen 5 200 "$1: the pause menu" "$wid" "$out/$1-pause.png" 200 30 220 345 yellow
  key Down
  key Down
  until_seen 5 20 "$1: the mark beside EXIT GAME" "$wid" "$out/$1-exit.png" 26 26 234 400 yellow
  key Return
  wait_exit "$pid" 5
  status=$?
  [ "$status" -eq 0 ] || fail "$1: EXIT GAME ended with status $status: $(cat "$out/$1.err")"
  quiet "$1"
}

# 1. The options screen from the title.
start_at_title rebound --lang en --record "$out/rebound.dem"
options options-en

# 2. Down from BACK, where the pointer starts (the OPTIONS button's centre
# lies in it), wraps to the first entry: seven values, then per action its
# two keys and its pad button, top to bottom and left to right, so moving
# left's second key is the 15th. Its mark lies just left of the cell.
steps=0
while [ $steps -lt 15 ]; do
  key Down
  steps=$((steps + 1))
done
until_seen 5 12 "the mark beside moving left's second key" "$wid" "$out/chosen.png" 16 18 342 304 lit
at_least 200 "Reset to defaults, in yellow, before waiting" "$out/chosen.png" 300 18 60 410 yellow
key Return
until_seen 5 100 "the red prompt: press a key" "$wid" "$out/options-waiting-en.png" 300 18 60 410 red
key j
until_seen 5 200 "Reset to defaults again, the key bound" "$wid" "$out/bound.png" 300 18 60 410 yellow
key Escape

# 3. Kept on leaving.
until_seen 5 200 "the title again" "$wid" "$out/back.png" 200 40 220 295 blue
i=0
until grep -q '^move_left = Left, J$' "$settings" 2>/dev/null; do
  i=$((i + 1))
  [ $i -lt 20 ] || fail "moving left is not kept as Left, J: $(cat "$settings" 2>&1)"
  sleep 0.1
done
echo "ok: kept: $(grep '^move_left = ' "$settings")"

# 4. A game: from no entry (the pointer lies where the bound key was) Down
# is START GAME. J held, then A held, then EXIT GAME; the ship seen after
# each.
key Down
key Return
until_seen 10 30 "the stage's hit counter" "$wid" "$out/play.png" 100 20 0 0 red
sleep 0.3
shot "$wid" "$out/before-j.png"
key j 0.5
shot "$wid" "$out/after-j.png"
sleep 0.2
key a 0.5
shot "$wid" "$out/after-a.png"
sleep 0.2
leave_game rebound

# 5. Where the ship stood in each shot, and what the game read: in play
# (after the Escape that left the options screen) J came as the game's A,
# the letter of the second column, and moved the ship left; A, bound no
# more, came as nothing and left the ship where it was.
before=$(ship_x "$out/before-j.png")
after_j=$(ship_x "$out/after-j.png")
after_a=$(ship_x "$out/after-a.png")
awk -v x="$before" 'BEGIN { exit !(x > 310 && x < 330) }' ||
  fail "the ship did not start near x 320 but at $before"
awk -v b="$before" -v x="$after_j" 'BEGIN { exit !(x < b - 30) }' ||
  fail "J did not move the ship left: x $before, then $after_j"
awk -v j="$after_j" -v x="$after_a" 'BEGIN { exit !(x > j - 5 && x < j + 5) }' ||
  fail "A moved the ship: x $after_j, then $after_a"
echo "ok: the ship at x $before, after J at $after_j, after A at $after_a"
demo="$out/rebound.dem"
left=$(awk -v k=$key_escape '$2 == "key" && $3 == k && $4 == "up" { print $1; exit }' "$demo")
[ -n "$left" ] || fail "the demo lacks the Escape that left the options screen"
downs=$(awk -v k=$key_a -v after="$left" \
  '$1 > after && $2 == "key" && $3 == k && $4 == "down" { n++ } END { print n + 0 }' "$demo")
[ "$downs" -eq 1 ] || fail "wanted one press of the game's A (J's) in play, found $downs"
js=$(awk -v after="$left" '$1 > after && $2 == "key" && $3 == 36 { n++ } END { print n + 0 }' "$demo")
[ "$js" -eq 0 ] || fail "J reached the game as J in play ($js lines)"
echo "ok: in play J came as the game's A once, and A as nothing"
# The headless runner replays the keyboard's menus as the game read them:
# the whole recorded game, from the title through the options screen.
"$headless" --demo "$demo" --trace - >"$out/rebound.trace" 2>"$out/rebound-headless.err" ||
  fail "the keyboard game's headless replay failed: $(cat "$out/rebound-headless.err")"
recorded=$(sed -n 's/^# run: .*--frames \([0-9]*\).*/\1/p' "$demo")
grep -q "^summary frames=$recorded " "$out/rebound.trace" ||
  fail "replayed headless, the game did not run its $recorded frames: $(tail -n 1 "$out/rebound.trace")"
grep -q ' scene 1$' "$out/rebound.trace" || fail "replayed headless, START GAME was never pressed"
echo "ok: the keyboard game replays headless for its $recorded frames"

# 6. The binding comes back with the game. This game is started and left
# with the mouse, so its demo is pointer and buttons and the keys of play
# alone, which the headless runner replays: the ship's x falls while J (the
# game's A) is held and stays while A is.
start_at_title again --record "$out/again.dem"
grep -q '^move_left = Left, J$' "$settings" || fail "moving left was lost: $(cat "$settings")"
click "$wid" 320 362
until_seen 10 30 "again: the stage's hit counter" "$wid" "$out/again-play.png" 100 20 0 0 red
sleep 0.3
key j 0.5
sleep 0.2
key a 0.5
sleep 0.2
leave again
demo="$out/again.dem"
grep -q ' key 36 ' "$demo" && fail "after a restart J reached the game as J"
[ "$(grep -c " key $key_a down\$" "$demo")" -eq 1 ] ||
  fail "after a restart wanted one press of the game's A (J's): $(grep " key $key_a " "$demo")"
j_down=$(awk -v k=$key_a '$2 == "key" && $3 == k && $4 == "down" { print $1; exit }' "$demo")
j_up=$(awk -v k=$key_a '$2 == "key" && $3 == k && $4 == "up" { print $1; exit }' "$demo")
escape=$(awk -v k=$key_escape -v after="$j_up" \
  '$1 > after && $2 == "key" && $3 == k && $4 == "down" { print $1; exit }' "$demo")
[ -n "$j_up" ] && [ -n "$escape" ] || fail "the demo lacks J's release ($j_up) or the Escape after it"
"$headless" --demo "$demo" --trace - --trace-every 10 >"$out/again.trace" 2>"$out/headless.err" ||
  fail "the headless replay failed: $(cat "$out/headless.err")"
# The ship's x in each state line, as "FRAME X".
awk '$2 == "state" { split($3, s, "[=,]"); print $1, s[2] }' "$out/again.trace" >"$out/again-x.txt"
before=$(awk -v f="$j_down" '$1 < f && $2 != "none" { x = $2 } END { print x }' "$out/again-x.txt")
after=$(awk -v f="$j_up" '$1 > f { print $2; exit }' "$out/again-x.txt")
[ -n "$before" ] && [ -n "$after" ] || fail "no ship in the trace around J's press ($j_down-$j_up)"
awk -v b="$before" -v a="$after" 'BEGIN { exit !(a < b - 30) }' ||
  fail "replayed, J (frames $j_down-$j_up) did not move the ship left: x $before, then $after"
still=$(awk -v from="$j_up" -v to="$escape" -v x="$after" \
  '$1 > from && $1 < to { n++; if ($2 != x) moved = moved " " $1 ":" $2 } END { print n + 0 moved }' \
  "$out/again-x.txt")
[ "$still" = "${still%% *}" ] || fail "replayed, the ship moved after J, while A was held (frame:x):${still#* }"
[ "$still" -ge 4 ] || fail "too few states between J and Escape: $still"
echo "ok: after a restart, replayed: J moved the ship from x $before to $after, A left it for $still states"

# The screen in Japanese, for the screenshots: with the controls as they
# start, in a home of its own.
private_home "$out/player-ja"
start_at_title options-ja --lang ja
options options-ja
key Escape
until_seen 5 200 "options-ja: the title again" "$wid" "$out/options-ja-back.png" 200 40 220 295 blue
# From OPTIONS, where the pointer is back: Down to REPLAYS, Down round to
# START GAME.
key Down
key Down
key Return
until_seen 10 30 "options-ja: the stage's hit counter" "$wid" "$out/options-ja-play.png" 100 20 0 0 red
leave_game options-ja
differ=$(compare -metric AE "$out/options-en.png" "$out/options-ja.png" null: 2>&1)
[ "$differ" -gt 2000 ] || fail "the Japanese options differ from the English ones in $differ pixels only"
echo "options window: passed"
