#!/bin/sh
# The game's window under a window manager (openbox), which frames it with a
# title bar and border: it comes back exactly where it was left, start after
# start, and a window asked larger than the screen opens wholly on it.
#   framed_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
# Its screen is 1024 x 768.
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
# The player's folders, fresh for this run and shared by all its starts.
begin "$3"
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
open_display 1024x768
start_window_manager
cd "$root" || fail "no project root"
screen_w=$(xwininfo -root | awk '/Width:/ { print $2 }')
screen_h=$(xwininfo -root | awk '/Height:/ { print $2 }')

# frame: the window's frame sizes "LEFT RIGHT TOP BOTTOM" ("0 0 0 0" unframed).
frame() {
  xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null |
    awk -F' = ' '/CARDINAL/ { gsub(",", "", $2); print $2; found = 1 } END { if (!found) print "0 0 0 0" }'
}

# geometry: the window's own area, "X,Y WxH" on the screen.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x "," y " " w "x" h }'
}

# settled: waits until the manager has framed the window (when one runs) and
# left it in one place for two readings in a row.
settled() {
  i=0
  last=""
  while [ $i -lt 50 ]; do
    now="$(frame) $(geometry)"
    if [ "$now" = "$last" ] && { [ "$wm" = none ] || [ "$(frame)" != "0 0 0 0" ]; }; then
      return 0
    fi
    last=$now
    i=$((i + 1))
    sleep 0.2
  done
  fail "the window never settled: $now"
}

# start_settled NAME [OPTIONS]: starts the game and waits for its settled window; sets pid and wid.
start_settled() {
  start "$@"
  settled
}

# on_screen NAME: the window with its frame lies wholly on the screen.
on_screen() {
  # shellcheck disable=SC2046
  set -- "$1" $(frame) $(geometry | tr ',x' '  ')
  [ $(($6 - $2)) -ge 0 ] && [ $(($7 - $4)) -ge 0 ] &&
    [ $(($6 + $8 + $3)) -le "$screen_w" ] && [ $(($7 + $9 + $5)) -le "$screen_h" ] ||
    fail "$1: the window (frame $2 $3 $4 $5) at $(geometry) is not wholly on the ${screen_w}x${screen_h} screen"
  echo "ok: $1 opened wholly on the screen at $(geometry), frame $2 $3 $4 $5"
}

# remembered_on_screen NAME: the place and size kept in the settings lie on the screen.
remembered_on_screen() {
  kept=$(awk -F' = ' '$1 == "x" { x = $2 } $1 == "y" { y = $2 } $1 == "width" { w = $2 }
    $1 == "height" { h = $2 } END { print x, y, w, h }' "$settings")
  # shellcheck disable=SC2086
  set -- $kept
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_w" ] &&
    [ $(($2 + $4)) -le "$screen_h" ] || fail "$name: remembered $kept, off the screen"
  echo "ok: $name remembered $kept"
}

# The same place, start after start: first centred, then from the settings.
start_settled first
first=$(geometry)
leave first 3
for run in second third; do
  start_settled "$run"
  [ "$(geometry)" = "$first" ] || fail "the $run start opened at $(geometry), the first at $first"
  leave "$run" 3
done
echo "ok: three starts opened at $first"
# Moved by the player, it comes back there.
start_settled moved
xdotool windowmove "$wid" 150 90
settled
moved=$(geometry)
leave moved 3
start_settled back
[ "$(geometry)" = "$moved" ] || fail "moved to $moved, it came back at $(geometry)"
leave back 3
echo "ok: moved to $moved, it came back there"

# Larger than the screen: an 8 times window, and one remembered off the
# screen at 5120 x 3840; each opens wholly on the screen, is remembered so,
# and opens there again.
for run in scale remembered; do
  name=$run
  if [ $run = scale ]; then
    start_settled "$name" --scale 8
  else
    printf '[window]\nx = -921\ny = -673\nwidth = 5120\nheight = 3840\n' >"$settings"
    start_settled "$name"
  fi
  on_screen "$name"
  [ "$(geometry | cut -d' ' -f2)" != 640x480 ] || fail "$name: shrunk to 640x480, not to the screen"
  placed=$(geometry)
  leave "$name" 3
  remembered_on_screen
  name=$run-again
  start_settled "$name"
  [ "$(geometry)" = "$placed" ] || fail "$name: opened at $(geometry), not at $placed"
  leave "$name" 3
done

# And with no window manager, nothing else keeps the window on the screen.
stop_window_manager
rm -f "$settings"
name=bare-scale
start_settled "$name" --scale 8
on_screen "$name"
leave "$name" 3
remembered_on_screen
echo "framed window: passed"
