#!/bin/sh
# The game's speed in the real window: at 50 % the game goes through about
# half the frames it goes through at 100 % in the same wall time. Each
# speed is a game of its own, set in the settings file and recorded with
# --record; the frames are counted in the demo between a key pressed and
# let go a known wall time apart, so the count is the game's own and the
# start-up and the menus stay out of it. Both games run in the same test,
# one right after the other, and CTest runs it alone (tests/window/CMakeLists.txt).
#   game_speed_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
cd "$root" || fail "no project root"

hold_seconds=3      # how long the key is held: about 190 frames at full speed
key_left=203        # the game's own code for Left in a demo
# The ratio of the frame rates, in thousandths: 500 at half speed. Wide,
# since the machine runs other work beside the test.
lowest_ratio=400
highest_ratio=600
# At full speed the game must keep close to its pace (62.5 frames a
# second): slower, the machine is too busy for the ratio to mean anything,
# since even an exact half speed (31.25) would pass the highest ratio.
least_full_rate=52

# key_frame DEMO WHAT: the frame of the demo's first Left WHAT (down or up).
key_frame() {
  sed -n "s/^\([0-9]*\) key $key_left $2\$/\1/p" "$1" | head -n 1
}

# rate_at SPEED: plays a game at SPEED % holding Left for $hold_seconds,
# and sets rate to its frames a second, in thousandths.
rate_at() {
  name="speed-$1"
  mkdir -p "$(dirname "$settings")"
  printf '[assist]\ngame_speed = %s\n' "$1" >"$settings"
  start "$name" --record "$out/$name.dem"
  xdotool mousemove --window "$wid" 320 240
  until_seen 10 200 "$name: the title" "$wid" "$out/$name-title.png" 200 40 220 295 blue
  click "$wid" 320 362
  until_seen 10 30 "$name: the red hit counter" "$wid" "$out/$name-play.png" 100 20 0 0 red
  # One xdotool for both, so the wall time between them is its own sleep
  # and not the time programs take to start on a busy machine.
  xdotool keydown Left sleep "$hold_seconds" keyup Left
  sleep 0.3
  leave "$name" 10
  down=$(key_frame "$out/$name.dem" down)
  up=$(key_frame "$out/$name.dem" up)
  [ -n "$down" ] && [ -n "$up" ] || fail "$name: Left was not recorded: $(grep ' key ' "$out/$name.dem")"
  echo "$name: $((up - down)) frames in $hold_seconds s"
  rate=$(((up - down) * 1000 / hold_seconds))
}

rate_at 100
full=$rate
rate_at 50
half=$rate
echo "frames a second: $full / 1000 at 100 %, $half / 1000 at 50 %"
[ "$full" -ge $((least_full_rate * 1000)) ] ||
  fail "at 100 % the game went $full / 1000 frames a second: it did not keep its pace, and the ratio would say nothing"
ratio=$((half * 1000 / full))
[ "$ratio" -ge "$lowest_ratio" ] && [ "$ratio" -le "$highest_ratio" ] ||
  fail "at 50 % the game went $ratio / 1000 of the frames it went at 100 %, wanted $lowest_ratio to $highest_ratio"
echo "ok: at 50 % the game goes $ratio / 1000 of its frames at 100 %"
echo "game speed window: passed"
