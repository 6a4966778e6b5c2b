#!/bin/sh
# REPLAYS in the real window: a game played and left with EXIT GAME is
# listed on the REPLAYS screen of the next start (its row in white, the
# rest empty), and chosen there it is watched in the same window (titled
# as a replay, its stage's hit counter) and leads back to the list at its
# end; chosen again, Escape leads back at once. Watching keeps nothing.
# The list's screenshot is the one the README shows
# (docs/screenshots/replays.png).
#   replays_window_test.sh GAME PROJECT_ROOT ARTEFACT_DIR
set -u
game=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
replays="$XDG_DATA_HOME/pravonel/replays"
cd "$root" || fail "no project root"

# list_shown FILE: the list's first column heading ("When", light blue at
# (40, 84)), where the stage has nothing blue (its enemy, blue and grey,
# fills the top centre, where the REPLAYS heading is).
list_shown() {
  [ "$(count "$1" 70 18 36 82 blue)" -ge 40 ]
}
kept() {
  find "$replays" -name '*.dem' 2>/dev/null | wc -l
}

# 1. A game: START GAME, the ship moved left a while, EXIT GAME.
start play --lang en
until_seen 10 200 "the title" "$wid" "$out/title.png" 200 40 220 295 blue
at_least 100 "REPLAYS on the title" "$out/title.png" 110 24 445 440 yellow
click "$wid" 320 362
until_seen 5 30 "the stage's hit counter" "$wid" "$out/play.png" 100 20 0 0 red
# Long enough for Escape below to show it cuts the replay short.
xdotool mousemove --window "$wid" 320 240 keydown Left
sleep 1.5
xdotool keyup Left
sleep 3
leave play
[ "$(kept)" -eq 1 ] || fail "$(kept) replays kept, wanted the one game"
grep -q '^# outcome: exit$' "$replays"/*.dem || fail "the kept game's outcome: $(grep '^# outcome' "$replays"/*.dem)"
echo "ok: the game kept"

# 2. The next start: REPLAYS lists it.
start watch --lang en
until_seen 10 200 "the title" "$wid" "$out/title2.png" 200 40 220 295 blue
click "$wid" 500 462
until_seen 5 40 "the list's headings" "$wid" "$out/list.png" 70 18 36 82 blue
sleep 0.3
shot "$wid" "$out/list.png"
at_least 300 "the game's row in white" "$out/list.png" 560 24 30 108 white
[ "$(count "$out/list.png" 560 24 30 142 white)" -lt 10 ] || fail "a second row shows under the one game"
echo "ok: one row, the game just played"

# 3. Chosen: watched in the window, back on the list at its end.
click "$wid" 320 122
wait_titled '^Pravonel - replay$' >/dev/null || fail "the window is not titled as a replay"
until_seen 10 30 "the watched stage's hit counter" "$wid" "$out/watched.png" 100 20 0 0 red
list_shown "$out/watched.png" && fail "the list shows over the replay"
until_seen 20 40 "the list again at the replay's end" "$wid" "$out/list-after.png" 70 18 36 82 blue
wait_titled '^Pravonel$' >/dev/null || fail "the window's title is not the game's again"
at_least 300 "the row still there" "$out/list-after.png" 560 24 30 108 white
echo "ok: watched to its end, and back on the list"

# 4. Chosen again, left with Escape at once.
click "$wid" 320 122
until_seen 10 30 "the watched stage again" "$wid" "$out/watched2.png" 100 20 0 0 red
press "$wid" Escape
until_seen 2 40 "the list again after Escape" "$wid" "$out/list-escaped.png" 70 18 36 82 blue
echo "ok: Escape leads back to the list"

# 5. Escape leaves the list for the title; EXIT GAME. Watching kept nothing.
press "$wid" Escape
sleep 0.5
leave watch
[ "$(kept)" -eq 1 ] || fail "$(kept) replays kept after watching, wanted still the one game"
echo "replays window: passed"
