#!/bin/sh
# Without any display the game says so in one line and ends with status 1.
#   no_display_test.sh GAME
set -u
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$1" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status, wanted 1"; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "FAIL: more than one line: $err"; exit 1; }
case "$err" in
  "pravonel: cannot open a window: "*) echo "no display: passed ($err)" ;;
  *) echo "FAIL: unexpected message: $err"; exit 1 ;;
esac
