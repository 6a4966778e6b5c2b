#!/bin/sh
# A broken font under a real window manager (openbox), so that the message
# box really appears: standard error names the file and what is wrong, and
# SIGTERM, SIGINT or closing the game's window (Alt+F4, through openbox) ends
# the game within a second while the box is open.
#   font_box_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
start_window_manager
mkdir -p "$out/start/data/font"
cp -r "$root/data/graph" "$out/start/data/"
font="$out/start/data/font/mogag.ttc"
echo "not a font at all" >"$font"

# The game's window and the box both carry the title Pravonel (the box has
# no class, which xdotool's search passes over).
windows() { xwininfo -root -tree 2>/dev/null | grep -c '"Pravonel"'; }

for signal in TERM INT CLOSE; do
  # A background job of a script starts with SIGINT ignored; the game must
  # get it as from a terminal.
  (cd "$out/start" && exec env --default-signal=INT "$game") 2>"$out/stderr-$signal.txt" &
  pid=$!
  i=0
  until [ "$(windows)" -ge 2 ]; do
    [ $i -ge 100 ] && fail "no message box within 10 s"
    i=$((i + 1))
    sleep 0.1
  done
  import -window root "$out/box-$signal.png" 2>/dev/null
  grep -q "^pravonel: $font: not a font the game can read" "$out/stderr-$signal.txt" ||
    fail "stderr does not name the font: $(cat "$out/stderr-$signal.txt")"
  if [ "$signal" = CLOSE ]; then
    wid=$(wait_window) || fail "no game window"
    xdotool windowactivate --sync "$wid" key alt+F4
  else
    kill -"$signal" "$pid"
  fi
  wait_exit "$pid" 1 >/dev/null
  [ "$(windows)" -eq 0 ] || fail "a window stayed after the game ended"
  echo "ok: $signal ended the game within a second while the box was open"
done
echo "font box: passed"
