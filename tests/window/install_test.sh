#!/bin/sh
# Installs the game into an empty prefix, validates its desktop entry and
# metainfo, and starts the installed game from a directory whose data/ is
# not the game's (a home folder often has one): its title must look exactly like the one of the game started from the
# project root (same font), and the stage must show its pictures.
#   install_test.sh BUILD_DIR PROJECT_ROOT ARTEFACT_DIR
set -u
build=$1
root=$2
. "$(dirname "$0")/helpers.sh"
begin "$3"
open_display 1024x768
mkdir -p "$out/prefix" "$out/elsewhere/data/graph"
echo "not the game's" >"$out/elsewhere/data/graph/notes.txt"

cmake --install "$build" --prefix "$out/prefix" >"$out/install.log" || fail "cmake --install"
desktop-file-validate "$out"/prefix/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$out"/prefix/share/metainfo/*.metainfo.xml >"$out/appstream.log" ||
  { cat "$out/appstream.log"; fail "appstreamcli validate"; }
echo "ok: desktop entry and metainfo are valid"
for size in 48 64 128 192 256 512; do
  [ -f "$out/prefix/share/icons/hicolor/${size}x${size}/apps/io.github.pravonel.Pravonel.png" ] ||
    fail "no ${size}px icon"
done
[ -f "$out/prefix/share/man/man6/pravonel.6.gz" ] || fail "no man page"
for doc in copyright changelog.gz; do
  [ -f "$out/prefix/share/doc/pravonel/$doc" ] || fail "no $doc"
done

# start_title DIR GAME NAME: starts GAME in DIR and shoots its settled title
# into $out/NAME.png; sets pid and wid.
start_title() {
  cd "$1" || fail "no folder $1"
  game=$2
  start "$3"
  until_seen 10 200 "the $3 title" "$wid" "$out/$3.png" 200 40 220 295 blue
  sleep 0.3
  shot "$wid" "$out/$3.png"
}

# The title of the game from the project root, for comparison.
start_title "$root" "$build/pravonel" reference
kill "$pid"; wait "$pid" 2>/dev/null

start_title "$out/elsewhere" "$out/prefix/bin/pravonel" installed
differ=$(compare -metric AE "$out/reference.png" "$out/installed.png" null: 2>&1)
[ "$differ" = "0" ] || fail "the installed title differs from the reference in $differ pixels"
echo "ok: the installed title matches, with the game's font"

click "$wid" 320 362
until_seen 10 30 "the hit counter" "$wid" "$out/play.png" 100 20 0 0 red
until_seen 10 4000 "the enemy's picture" "$wid" "$out/play.png" 400 120 120 20 lit
press "$wid" Escape
until_seen 5 200 "the pause menu" "$wid" "$out/pause.png" 200 30 220 395 yellow
click "$wid" 320 412
wait_exit "$pid" 2 || fail "EXIT GAME ended with status $?"
quiet installed
echo "install: passed"
