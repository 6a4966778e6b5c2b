#!/bin/sh
# The game's window under a window manager (openbox), which frames it with a
# title bar and border: it comes back exactly where it was left, start after
# start, and a window asked larger than the screen opens wholly on it.
#   framed_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
# Run it under xvfb-run on a 1024 x 768 screen.
set -u
game=$1
root=$2
out=$3
. "$(dirname "$0")/xlib.sh"
rm -rf "$out"
mkdir -p "$out"
# The player's folders, fresh for this run and shared by all its starts.
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache"
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
settings="$XDG_CONFIG_HOME/pravonel/settings.ini"
cd "$root" || fail "no project root"
screen_w=$(xwininfo -root | awk '/Width:/ { print $2 }')
screen_h=$(xwininfo -root | awk '/Height:/ { print $2 }')

openbox >"$out/openbox.log" 2>&1 &
wm=$!
# The manager is up once it names itself on the root window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ $i -ge 100 ] && fail "openbox did not start: $(cat "$out/openbox.log")"
  i=$((i + 1))
  sleep 0.1
done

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

# start NAME [OPTIONS]: starts the game and waits for its settled window; sets pid and wid.
start() {
  name=$1; shift
  "$game" "$@" 2>"$out/$name.err" &
  pid=$!
  wid=$(wait_window) || fail "$name: no window"
  settled
}

# leave NAME: EXIT GAME from the pause menu; the game must end with status 0
# and have said nothing.
leave() {
  exit_game "$wid" "$pid" 3 || fail "$1: EXIT GAME ended with status $?"
  [ -s "$out/$1.err" ] && fail "$1: the game wrote to stderr: $(cat "$out/$1.err")"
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
start first
first=$(geometry)
leave first
for run in second third; do
  start "$run"
  [ "$(geometry)" = "$first" ] || fail "the $run start opened at $(geometry), the first at $first"
  leave "$run"
done
echo "ok: three starts opened at $first"
# Moved by the player, it comes back there.
start moved
xdotool windowmove "$wid" 150 90
settled
moved=$(geometry)
leave moved
start back
[ "$(geometry)" = "$moved" ] || fail "moved to $moved, it came back at $(geometry)"
leave back
echo "ok: moved to $moved, it came back there"

# Larger than the screen: an 8 times window, and one remembered off the
# screen at 5120 x 3840; each opens wholly on the screen, is remembered so,
# and opens there again.
for run in scale remembered; do
  name=$run
  if [ $run = scale ]; then
    start "$name" --scale 8
  else
    printf '[window]\nx = -921\ny = -673\nwidth = 5120\nheight = 3840\n' >"$settings"
    start "$name"
  fi
  on_screen "$name"
  [ "$(geometry | cut -d' ' -f2)" != 640x480 ] || fail "$name: shrunk to 640x480, not to the screen"
  placed=$(geometry)
  leave "$name"
  remembered_on_screen
  name=$run-again
  start "$name"
  [ "$(geometry)" = "$placed" ] || fail "$name: opened at $(geometry), not at $placed"
  leave "$name"
done

# And with no window manager, nothing else keeps the window on the screen.
kill "$wm"
wait "$wm" 2>/dev/null
wm=none
rm -f "$settings"
name=bare-scale
start "$name" --scale 8
on_screen "$name"
leave "$name"
remembered_on_screen
echo "framed window: passed"
