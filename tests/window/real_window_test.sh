#!/bin/sh
# The real game in a real window on a virtual display, driven like a person:
# the title, START GAME, the stage, the pause menu, EXIT GAME.
#   real_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
# Screenshots stay in ARTEFACT_DIR.
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
cd "$root" || fail "no project root"
start game
xdotool getwindowgeometry "$wid" | grep -q 'Geometry: 640x480' || fail "the window is not 640x480"

until_seen 10 200 "the caption in light blue" "$wid" "$out/title.png" 200 40 220 295 blue
at_least 200 "START GAME in yellow" "$out/title.png" 200 30 220 345 yellow
at_least 200 "EXIT GAME in yellow" "$out/title.png" 200 30 220 395 yellow
at_least 500 "the instructions in white" "$out/title.png" 420 200 95 45 white

click "$wid" 320 362
until_seen 10 30 "the red hit counter at the top left" "$wid" "$out/play.png" 100 20 0 0 red
# The first form enters from above and stops at y 80 after 90 frames.
sleep 1.7
until_seen 5 10000 "the enemy above" "$wid" "$out/play.png" 400 120 120 20 lit
at_least 40 "the ship near (320, 430)" "$out/play.png" 30 30 305 415 lit
[ "$(count "$out/play.png" 400 30 120 340 yellow)" -lt 50 ] || fail "buttons still shown in play"

# The first aimed shot leaves the enemy straight down at frame 136. Aim up
# and release the left button: a level mirror, 48 pixels wide, lies across
# the ship (25 wide); then step aside so the shot meets the mirror, not the
# ship, and goes back up reflected.
sleep 0.7
click "$wid" 320 300
until_seen 5 6 "a level mirror across the ship" "$wid" "$out/mirror.png" 10 7 296 427 lit
at_least 6 "the mirror's right end" "$out/mirror.png" 10 7 334 427 lit
xdotool keydown Left
sleep 0.3
xdotool keyup Left
until_seen 10 4 "a reflected shot on its way up" "$wid" "$out/fight.png" 40 300 300 100 cyan

press "$wid" Escape
until_seen 5 200 "RETRY GAME in the pause menu" "$wid" "$out/pause.png" 200 30 220 345 yellow
at_least 200 "EXIT GAME in the pause menu" "$out/pause.png" 200 30 220 395 yellow

click "$wid" 320 412
wait_exit "$pid" 1
status=$?
[ "$status" -eq 0 ] || fail "EXIT GAME ended with status $status"
quiet game
ls "$XDG_DATA_HOME"/pravonel/replays/*_exit_0hits.dem >/dev/null 2>&1 ||
  fail "the game was not kept under XDG_DATA_HOME: $(ls -R "$XDG_DATA_HOME" 2>&1)"
echo "real window: passed"
