#!/bin/sh
# Pravonel has one release, this one: its rules are its rules, and a fault
# we mended is a fault in them. No text of ours speaks of an "original" game
# or an earlier release of it. Every such phrase is listed as FILE:LINE and
# the check fails. (The font's licence is the font makers' text.)
#   scripts/check-wording.sh [ROOT]   (default: the project root)
set -eu
root="${1:-$(dirname "$0")/..}"
cd "$root"
phrases='original (release|game|version|rules)|(faults|rules|behaviou?r) of the original|the original (went|had|did|kept|drew|used)|earlier (release|version)s? of (the game|pravonel)|port of (the|pravonel)'
found=$(grep -rniE "$phrases" \
  --include='*.md' --include='*.cpp' --include='*.h' --include='*.sh' --include='*.txt' \
  --include='*.6' --include='*.xml' --include='*.html' --include='*.js' --include='*.mjs' \
  --include='*.css' --include='*.cmake' --include='CMakeLists.txt' --include='*.py' \
  --include='changelog' --include='*.in' --include='*.desktop' \
  --exclude-dir=build --exclude-dir=node_modules --exclude-dir=.git --exclude-dir=font . \
  | grep -v '^\./scripts/check-wording\.sh:' || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "check-wording: the lines above speak of an earlier release; this is the game's only one" >&2
  exit 1
fi
echo "check-wording: passed"
