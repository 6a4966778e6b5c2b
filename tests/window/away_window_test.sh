#!/bin/sh
# The window going during play: another window takes the focus, and the
# game shows its pause menu, as Escape would have opened it, while it waits
# to be come back to; coming back leaves the menu open.
#   away_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
start_window_manager
cd "$root" || fail "no project root"
start game
xdotool windowactivate --sync "$wid"

until_seen 10 200 "START GAME on the title" "$wid" "$out/title.png" 200 30 220 345 yellow
click "$wid" 320 362
until_seen 10 30 "the red hit counter at the top left" "$wid" "$out/play.png" 100 20 0 0 red
[ "$(count "$out/play.png" 400 30 120 340 yellow)" -lt 50 ] || fail "buttons shown in play"

# Another program's window takes the focus.
xmessage -geometry +700+500 "elsewhere" &
other=$!
at_exit "kill $other 2>/dev/null"
owid=$(wait_titled '^xmessage$') || fail "no other window"
xdotool windowactivate --sync "$owid"
until_seen 5 200 "RETRY GAME in the pause menu" "$wid" "$out/away.png" 200 30 220 345 yellow

# Back to the game: the menu stays until the player closes it.
xdotool windowactivate --sync "$wid"
sleep 0.5
shot "$wid" "$out/back.png"
at_least 200 "RETRY GAME after coming back" "$out/back.png" 200 30 220 345 yellow
# Escape closes it as ever, and the game is left through it again.
press "$wid" Escape
sleep 0.3
shot "$wid" "$out/again.png"
[ "$(count "$out/again.png" 400 30 120 340 yellow)" -lt 50 ] || fail "Escape left the pause menu open"
leave game
echo "away window: passed"
