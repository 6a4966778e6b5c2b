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

status=0
for layer in $layers; do
  [ -d "$layer" ] || continue
  # Every quoted include, FILE:LINE:#include "folder/...", weighed in one
  # pass: a folder ranks by its place in the order (tools, tests and bench
  # above every layer); a name that is no folder of ours (a system or
  # library header) and a file beside the includer pass.
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$layer" |
    awk -v layer="$layer" -v order="$layers tools tests bench" '
      BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
      match($0, /^[^:]*:[0-9]+:[^"]*"/) {
        target = substr($0, RLENGTH + 1)
        target = substr(target, 1, index(target, "\"") - 1)
        slash = index(target, "/")
        if (slash == 0) next
        folder = substr(target, 1, slash - 1)
        if (folder == "..") {
          print $0 "  (a relative path out of the folder)"
          upward = 1
        } else if ((folder in rank) && rank[folder] > rank[layer]) {
          print $0 "  (" layer " may not include " folder ": it lies above)"
          upward = 1
        }
      }
      END { exit upward }' || status=1
done
if [ "$status" -ne 0 ]; then
  echo "layers: includes point upward (order: $layers)"
  exit 1
fi
echo "layers: clean ($layers)"
