#!/bin/sh
# Without any display the game says so in one line and ends with status 1.
#   no_display_test.sh GAME ARTEFACT_DIR
set -u
game=$1
. "$(dirname "$0")/helpers.sh"
begin "$2"
err=$(without_display "$game" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "status $status, wanted 1"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "more than one line: $err"
case "$err" in
  "pravonel: cannot open a window: "*) echo "no display: passed ($err)" ;;
  *) fail "unexpected message: $err" ;;
esac
