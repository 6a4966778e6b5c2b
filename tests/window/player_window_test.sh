#!/bin/sh
# The game as a player meets it on a virtual display: the locale picks the
# language of the title, and the window comes back the size and place it
# was left at, whatever a damaged settings file says.
#   player_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
# Its screen is larger than 1280 x 960. Screenshots stay in ARTEFACT_DIR.
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1920x1200
unset LC_ALL LC_MESSAGES
cd "$root" || fail "no project root"

# start_settled NAME [OPTIONS]: starts the game, waits for its settled title; sets pid and wid.
start_settled() {
  start "$@"
  sleep 0.3
}

# geometry: the window's "X,Y WxH" on the screen.
geometry() {
  xdotool getwindowgeometry "$wid" |
    awk '/Position:/ { split($2, p, ",") } /Geometry:/ { g = $2 } END { print p[1] "," p[2] " " g }'
}

# leave_noisy NAME: EXIT GAME from the pause menu; the game must end with
# status 0, whatever it said.
leave_noisy() {
  exit_game "$wid" "$pid" 2 || fail "$1: EXIT GAME ended with status $?"
}

# The title in each locale.
for lang in en_US.UTF-8 ja_JP.UTF-8 C; do
  LANG=$lang start_settled "title-$lang"
  until_seen 10 200 "the caption ($lang)" "$wid" "$out/title-$lang.png" 200 40 220 295 blue
  leave_noisy "title-$lang"
done
same=$(compare -metric AE "$out/title-C.png" "$out/title-ja_JP.UTF-8.png" null: 2>&1)
[ "$same" = "0" ] || fail "LANG=C and LANG=ja_JP.UTF-8 titles differ in $same pixels"
echo "ok: LANG=C gives the Japanese title"
differ=$(compare -metric AE "$out/title-en_US.UTF-8.png" "$out/title-ja_JP.UTF-8.png" null: 2>&1)
[ "$differ" -gt 2000 ] || fail "the English title differs from the Japanese one in $differ pixels only"
at_least 500 "English instructions in white" "$out/title-en_US.UTF-8.png" 420 200 95 45 white
echo "ok: LANG=en_US.UTF-8 gives another title ($differ pixels differ)"
export LANG=C.UTF-8

# --scale 2, remembered; then moved and resized by the player, remembered.
start_settled scale --scale 2
[ "$(geometry | cut -d' ' -f2)" = "1280x960" ] || fail "--scale 2 opened $(geometry)"
leave scale 2
grep -q '^width = 1280$' "$settings" && grep -q '^height = 960$' "$settings" ||
  fail "the scaled window was not remembered: $(cat "$settings")"
start_settled remembered
[ "$(geometry | cut -d' ' -f2)" = "1280x960" ] || fail "the remembered size gave $(geometry)"
xdotool windowsize "$wid" 800 600 windowmove "$wid" 100 50
sleep 0.5
leave remembered 2
start_settled moved
[ "$(geometry)" = "100,50 800x600" ] || fail "the moved window came back at $(geometry)"
leave moved 2
echo "ok: the window comes back as it was left"

# Nonsense: the defaults and one warning line. A place off every screen: centred.
printf '[window]\nwidth = banana\nheight = 10\nx = 5\ny = 5\nfullscreen = perhaps\n' >"$settings"
start_settled corrupt
[ "$(geometry | cut -d' ' -f2)" = "640x480" ] || fail "a corrupt file gave $(geometry)"
leave_noisy corrupt
[ "$(wc -l <"$out/corrupt.err")" -eq 1 ] || fail "wanted one warning line: $(cat "$out/corrupt.err")"
grep -q "settings.ini: cannot read window.width = 'banana'" "$out/corrupt.err" ||
  fail "the warning does not name the value: $(cat "$out/corrupt.err")"
printf '[window]\nx = 5000\ny = -4000\nwidth = 700\nheight = 500\n' >"$settings"
start_settled offscreen
place=$(geometry)
screen_w=$(xwininfo -root | awk '/Width:/ { print $2 }')
screen_h=$(xwininfo -root | awk '/Height:/ { print $2 }')
centred="$(((screen_w - 700) / 2)),$(((screen_h - 500) / 2)) 700x500"
[ "$place" = "$centred" ] || fail "a window off the screen opened at $place, not centred ($centred)"
leave offscreen 2
echo "player window: passed"
