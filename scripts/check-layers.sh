#!/bin/sh
# The game's folders are layers, bottom to top:
#   platform -> services -> objects -> bullets -> characters -> scenes -> app
# A file may include its own folder and the folders below it, never one above
# (nor tools/, tests/ or bench/, which stand beside the game). Every include
# that points upward is listed as FILE:LINE: the include, and the check fails.
#   scripts/check-layers.sh [ROOT]   (default: the project root)
set -eu
root="${1:-$(dirname "$0")/..}"
cd "$root"
layers="platform services objects bullets characters scenes app"

rank() {
  r=0
  for layer in $layers tools tests bench; do
    [ "$layer" = "$1" ] && { echo "$r"; return; }
    r=$((r + 1))
  done
  echo -1  # not a folder of ours (a system or library header)
}

status=0
for layer in $layers; do
  [ -d "$layer" ] || continue
  own=$(rank "$layer")
  # Every quoted include: FILE:LINE:#include "folder/..."
  matches=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$layer" || true)
  [ -n "$matches" ] || continue
  while IFS= read -r match; do
    target=$(printf '%s\n' "$match" | sed -E 's/^[^:]*:[0-9]+:[^"]*"([^"]*)".*/\1/')
    case "$target" in
      */*) ;;
      *) continue ;;  # a file beside the includer
    esac
    folder=${target%%/*}
    [ "$folder" = ".." ] && { echo "$match  (a relative path out of the folder)"; status=1; continue; }
    to=$(rank "$folder")
    if [ "$to" -gt "$own" ]; then
      echo "$match  ($layer may not include $folder: it lies above)"
      status=1
    fi
  done <<MATCHES
$matches
MATCHES
done
if [ "$status" -ne 0 ]; then
  echo "layers: includes point upward (order: $layers)"
  exit 1
fi
echo "layers: clean ($layers)"
