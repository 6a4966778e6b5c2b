#!/bin/sh
# A test that is a script (a window test, a replayed demo) runs in a home of
# its own too: HOME and the XDG folders are set, each a folder, none is the
# player's, and they are laid out as tests/support/private_home.sh says.
set -eu
players=$(getent passwd "$(id -u)" | cut -d: -f6)
for variable in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME; do
  value=$(printenv "$variable" || true)
  [ -n "$value" ] || { echo "FAIL: $variable is not set"; exit 1; }
  [ "$value" != "$players" ] || { echo "FAIL: $variable is the player's home"; exit 1; }
  [ -d "$value" ] || { echo "FAIL: $variable ($value) is no folder"; exit 1; }
done
# The build tree may well lie in the player's home; the game's own folders
# there may not.
[ "$XDG_CONFIG_HOME" != "$players/.config" ] || { echo "FAIL: the player's settings folder"; exit 1; }
[ "$XDG_DATA_HOME" != "$players/.local/share" ] || { echo "FAIL: the player's data folder"; exit 1; }
given=$(for variable in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME; do
  echo "$variable=$(printenv "$variable")"
done | sort)
laid_out=$(sh "$(dirname "$0")/support/private_home.sh" --print "$(dirname "$HOME")" | sort)
[ "$given" = "$laid_out" ] || { printf 'FAIL: given\n%s\nnot as laid out\n%s\n' "$given" "$laid_out"; exit 1; }
echo "private home: passed"
