#!/bin/sh
# The game as a player meets it on a virtual display: the locale picks the
# language of the title, and the window comes back the size and place it
# was left at, whatever a damaged settings file says.
#   player_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
# Run it under xvfb-run, on a screen larger than 1280 x 960. Screenshots stay in ARTEFACT_DIR.
set -u
game=$1
root=$2
out=$3
. "$(dirname "$0")/xlib.sh"
rm -rf "$out"
mkdir -p "$out"
# The player's folders, fresh for this run.
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data"
unset LC_ALL LC_MESSAGES
settings="$XDG_CONFIG_HOME/pravonel/settings.ini"
cd "$root" || fail "no project root"

# start NAME [OPTIONS]: starts the game, waits for its settled title; sets pid and wid.
start() {
  name=$1; shift
  "$game" "$@" 2>"$out/$name.err" &
  pid=$!
  wid=$(wait_window) || fail "$name: no window"
  sleep 0.3
}

# geometry: the window's "X,Y WxH" on the screen.
geometry() {
  xdotool getwindowgeometry "$wid" |
    awk '/Position:/ { split($2, p, ",") } /Geometry:/ { g = $2 } END { print p[1] "," p[2] " " g }'
}

# leave NAME: EXIT GAME from the pause menu; the game must end with status 0.
leave() {
  exit_game "$wid" "$pid" 2 || fail "$1: EXIT GAME ended with status $?"
}

# The title in each locale.
for lang in en_US.UTF-8 ja_JP.UTF-8 C; do
  LANG=$lang start "title-$lang"
  until_seen 10 200 "the caption ($lang)" "$wid" "$out/title-$lang.png" 200 40 220 295 blue
  leave "title-$lang"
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
start scale --scale 2
[ "$(geometry | cut -d' ' -f2)" = "1280x960" ] || fail "--scale 2 opened $(geometry)"
leave scale
grep -q '^width = 1280$' "$settings" && grep -q '^height = 960$' "$settings" ||
  fail "the scaled window was not remembered: $(cat "$settings")"
start remembered
[ "$(geometry | cut -d' ' -f2)" = "1280x960" ] || fail "the remembered size gave $(geometry)"
xdotool windowsize "$wid" 800 600 windowmove "$wid" 100 50
sleep 0.5
leave remembered
start moved
[ "$(geometry)" = "100,50 800x600" ] || fail "the moved window came back at $(geometry)"
leave moved
echo "ok: the window comes back as it was left"

# Nonsense: the defaults and one warning line. A place off every screen: centred.
printf '[window]\nwidth = banana\nheight = 10\nx = 5\ny = 5\nfullscreen = perhaps\n' >"$settings"
start corrupt
[ "$(geometry | cut -d' ' -f2)" = "640x480" ] || fail "a corrupt file gave $(geometry)"
leave corrupt
[ "$(wc -l <"$out/corrupt.err")" -eq 1 ] || fail "wanted one warning line: $(cat "$out/corrupt.err")"
grep -q "settings.ini: cannot read window.width = 'banana'" "$out/corrupt.err" ||
  fail "the warning does not name the value: $(cat "$out/corrupt.err")"
printf '[window]\nx = 5000\ny = -4000\nwidth = 700\nheight = 500\n' >"$settings"
start offscreen
place=$(geometry)
screen_w=$(xwininfo -root | awk '/Width:/ { print $2 }')
screen_h=$(xwininfo -root | awk '/Height:/ { print $2 }')
centred="$(((screen_w - 700) / 2)),$(((screen_h - 500) / 2)) 700x500"
[ "$place" = "$centred" ] || fail "a window off the screen opened at $place, not centred ($centred)"
leave offscreen
for run in scale remembered moved offscreen; do
  [ -s "$out/$run.err" ] && fail "$run: the game wrote to stderr: $(cat "$out/$run.err")"
done
echo "player window: passed"
