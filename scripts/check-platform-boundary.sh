#!/bin/sh
# Only the platform layer may include SDL or fontconfig headers: the game
# core, tests, tools and benchmarks reach the platform through the Kit.
# Within it only the native window's backend includes fontconfig: the
# headless and browser backends run where no font configuration is.
set -eu
cd "$(dirname "$0")/.."
found=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h|fontconfig/)' \
  --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  app services objects characters bullets scenes tests tools bench 2>/dev/null || true)
if [ -n "$found" ]; then
  echo "SDL or fontconfig included outside platform/:"
  echo "$found"
  exit 1
fi
# The browser's own calls belong to its host files alone.
browser=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]emscripten' \
  --include='*.h' --include='*.cpp' app services objects characters bullets scenes tests tools \
  bench platform 2>/dev/null | grep -v '^platform/web/' || true)
if [ -n "$browser" ]; then
  echo "Emscripten included outside the browser's host (platform/web/):"
  echo "$browser"
  exit 1
fi
fontconfig=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]fontconfig/' \
  --include='*.h' --include='*.cpp' platform | grep -v '^platform/sdl/' || true)
if [ -n "$fontconfig" ]; then
  echo "fontconfig included outside the native window's backend (platform/sdl/):"
  echo "$fontconfig"
  exit 1
fi
echo "platform boundary: clean"
