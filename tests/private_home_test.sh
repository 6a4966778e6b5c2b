#!/bin/sh
# A test that is a script (a window test, a replayed demo) runs in a home of
# its own too: HOME and the XDG folders are set, and none is the player's.
set -eu
players=$(getent passwd "$(id -u)" | cut -d: -f6)
for variable in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME; do
  value=$(printenv "$variable" || true)
  [ -n "$value" ] || { echo "FAIL: $variable is not set"; exit 1; }
  [ "$value" != "$players" ] || { echo "FAIL: $variable is the player's home"; exit 1; }
done
# The build tree may well lie in the player's home; the game's own folders
# there may not.
[ "$XDG_CONFIG_HOME" != "$players/.config" ] || { echo "FAIL: the player's settings folder"; exit 1; }
[ "$XDG_DATA_HOME" != "$players/.local/share" ] || { echo "FAIL: the player's data folder"; exit 1; }
echo "private home: passed"
