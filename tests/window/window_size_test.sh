#!/bin/sh
# A window resized far beyond its display (here without a window manager,
# which would otherwise refuse it) is held within the display: the renderer
# would allocate for all of a 32767 x 32767 window.
#   window_size_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
cd "$root" || fail "no project root"
start game
screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
xdotool windowsize "$wid" 32767 32767
sleep 1
size=$(xdotool getwindowgeometry "$wid" | awk '/Geometry:/ { print $2 }')
kill -0 "$pid" 2>/dev/null || fail "the game ended after the resize: $(cat "$out/game.err")"
w=${size%x*}
h=${size#*x}
[ "$w" -le "${screen%x*}" ] && [ "$h" -le "${screen#*x}" ] ||
  fail "the window is $size on a $screen screen"
echo "ok: a 32767x32767 resize left the window at $size on a $screen screen"
kill "$pid"
wait_exit "$pid" 5 >/dev/null
echo "window size: passed"
