#!/bin/sh
# Builds the game for the browser into build/web/, a static folder any web
# host serves as it is: index.html (with the how-to-play text), page.js,
# page.css, the player's files kept between visits and replays in and out
# (stored_records.js, storage.js, replays.js), replay links (links.js, and
# qrcode.js for their QR codes), the touch controls (touch.js,
# touch_stick.js, touch.css), icon.png, the licences, pravonel.js,
# pravonel.wasm, pravonel.data (the pictures, the effects and the font) and
# the music (*.ogg, fetched once the title shows). Also builds the headless
# runner for Node, which the tests compare with the native one.
#
#   scripts/web.sh                 build (scripts/setup.sh --web installs what it needs)
#   scripts/web.sh --serve [PORT]  build, then serve build/web on 127.0.0.1 (Ctrl+C stops)
set -eu
cd "$(dirname "$0")/.."

serve=""
port=8640
case "${1:-}" in
  --serve) serve=yes; port="${2:-$port}" ;;
  "") ;;
  -h|--help) sed -n '2,/^[^#]/{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

command -v emcmake >/dev/null 2>&1 || { echo "web.sh: emscripten is missing; run scripts/setup.sh --web" >&2; exit 1; }
# Debian's emscripten finds its JavaScript helpers (acorn) through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

prefix=$(scripts/web-libs.sh)
# Only the web libraries: the host's SDL must never be found.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""

build=build/web-cmake
# CMake keeps the libraries it found: a build over other web libraries (a
# changed recipe) configures afresh, or it would link some of each.
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/web-libs" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build"
fi
# The log is opened before CMake makes its folder, and a fresh clone has no build/.
mkdir -p "$build"
echo "$prefix" >"$build/web-libs"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPRAVONEL_TESTS=OFF -DPRAVONEL_WERROR=ON \
  -DPRAVONEL_BENCHMARKS=OFF -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH >"$build.log" 2>&1 \
  || { tail -20 "$build.log" >&2; echo "web.sh: configuring failed (log: $build.log)" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" --target pravonel pravonel-headless

# The page's npm package (qrcode-generator, pinned by its lockfile),
# installed outside the checkout, and again only when the lockfile changes.
npm_dir=build/web-npm
qr="$npm_dir/node_modules/qrcode-generator/dist/qrcode.js"
if ! cmp -s platform/web/page/package-lock.json "$npm_dir/package-lock.json" || [ ! -f "$qr" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp platform/web/page/package.json platform/web/page/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) \
    || { echo "web.sh: npm could not install the page's packages" >&2; exit 1; }
fi

# The folder is put together beside the old one and swapped in whole, so a
# server never serves half of each.
out=build/web
rm -rf "$out.new"
mkdir -p "$out.new"
cp platform/web/page/index.html platform/web/page/page.js platform/web/page/page.css \
   platform/web/page/stored_records.js platform/web/page/storage.js platform/web/page/replays.js \
   platform/web/page/links.js platform/web/page/touch.js platform/web/page/touch_stick.js \
   platform/web/page/touch.css "$out.new/"
cp "$qr" "$out.new/qrcode.js"
cp data/icons/hicolor/64x64/apps/io.github.pravonel.Pravonel.png "$out.new/icon.png"
# The licences travel with the game and its font wherever the folder goes.
cp LICENSE "$out.new/LICENSE.txt"
cp data/font/LICENSE-font.txt "$out.new/LICENSE-font.txt"
cp data/font/NOTICE "$out.new/NOTICE-font.txt"
cp "$build/pravonel.js" "$build/pravonel.wasm" "$build/pravonel.data" "$build"/music/*.ogg "$out.new/"
# Installable and playable offline: the web app manifest, its icons and
# the service worker, stamped last with every file of this build (nothing
# may be copied in after it).
cp platform/web/page/manifest.webmanifest platform/web/page/offline.js platform/web/page/sw.js "$out.new/"
for size in 192 512; do cp "data/icons/hicolor/${size}x$size/apps/io.github.pravonel.Pravonel.png" "$out.new/icon-$size.png"; done
id=$(node tools/web/stamp_offline.mjs "$out.new")
echo "web.sh: build $id (sw.js keeps every other file of $out/)"
rm -rf "$out.old"
[ -d "$out" ] && mv "$out" "$out.old"
mv "$out.new" "$out"
rm -rf "$out.old"

# What a visitor downloads, compressed as a web host would serve it.
total=0
for f in pravonel.js pravonel.wasm pravonel.data title.ogg stage1.ogg stage2.ogg stage3.ogg clear.ogg; do
  size=$(gzip -9 -c "$out/$f" | wc -c)
  echo "web.sh: $out/$f: $(wc -c <"$out/$f") bytes, $size gzip -9"
  total=$((total + size))
done
echo "web.sh: built $out/ (pravonel.js + .wasm + .data and the music: $total bytes gzip -9," \
     "$(awk -v t="$total" 'BEGIN { printf "%.2f", t / 1048576 }') MiB)"

if [ -n "$serve" ]; then
  command -v node >/dev/null 2>&1 || { echo "web.sh: node is missing; run scripts/setup.sh --web" >&2; exit 1; }
  exec node tools/web/serve.mjs "$out" "$port"
fi
