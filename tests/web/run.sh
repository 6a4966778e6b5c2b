#!/bin/sh
# The browser build's tests (part of scripts/test.sh):
#  1. the headless runner compiled to WebAssembly and run by Node replays
#     every committed demo to its committed trace, and the autoplayer to the
#     native runner's trace, byte for byte: the game's arithmetic is the
#     same on both targets;
#  2. the local server serves the folder's files, with the types a browser
#     needs, and nothing outside it; a file it may not read, a FIFO or a
#     dropped download never stops it (serve_test.mjs);
#  3. the real game in Debian's chromium (browser_test.mjs); the page's
#     address and links: a language link followed from any moment of the
#     game, ?mute and its values (address_test.mjs); then played by touch on
#     an emulated touch screen (touch_stick_test.mjs, touch_test.mjs),
#     screenshots in build/web-test/;
#  4. the game installable and playable offline, and a new build taking the
#     old one's place whole (offline_test.mjs);
#  5. the player's settings, progress and kept replays surviving a reload
#     and a restart of the browser, replays downloaded and opened on the
#     page, damaged records set aside (stored_records_test.mjs in Node, then
#     storage_test.mjs), and a browser that refuses storage or never
#     answers (storage_test.mjs);
#  6. replay links: a kept replay's link copied on the page and read back
#     from its QR code, played in a fresh profile to its end, kept when
#     asked, and bad links named (link_test.mjs);
#  7. a replay opened from a link watched like a film: its bar shows, a
#     click and a tap on the timeline go there, a finger drags along it,
#     Space and a tap on play/pause pause and play on, and a tap on PLAY
#     FROM HERE hands the game over with nothing offered (theatre_test.mjs).
#
#   tests/web/run.sh NATIVE_RUNNER    (build/web must be built: scripts/web.sh)
set -eu
cd "$(dirname "$0")/../.."
native="${1:?usage: tests/web/run.sh NATIVE_RUNNER (the native pravonel-headless)}"
wasm=build/web-cmake/tools/headless/pravonel-headless.js
out=build/web-test
rm -rf "$out"
mkdir -p "$out/traces"

# Node 20 fetches files with its own fetch unless told not to, which cannot
# read a wasm file from disk.
node_wasm() { node --no-experimental-fetch "$wasm" "$@"; }

failed=0
for demo in tests/demos/*.dem; do
  name=$(basename "$demo" .dem)
  run=$(sed -n 's/^# run: *//p' "$demo" | head -1)
  # shellcheck disable=SC2086  # the run line is the demo's own option list
  if ! node_wasm --demo "$demo" $run --trace "$out/traces/$name.trace" 2>"$out/traces/$name.err"; then
    echo "FAIL $name: the WebAssembly runner ended badly: $(tail -1 "$out/traces/$name.err")"
    failed=1
  elif cmp -s "$out/traces/$name.trace" "tests/demos/$name.trace"; then
    echo "ok   $name: WebAssembly trace = committed trace"
  else
    echo "FAIL $name: the WebAssembly trace differs: $(cmp "$out/traces/$name.trace" "tests/demos/$name.trace" | head -1)"
    failed=1
  fi
done
for seed in 1 7 20; do
  args="--autoplay --seed $seed --frames 4000 --trace-every 1"
  # shellcheck disable=SC2086
  node_wasm $args --trace "$out/traces/autoplay-$seed.wasm.trace" 2>/dev/null
  # shellcheck disable=SC2086
  "$native" $args --trace "$out/traces/autoplay-$seed.native.trace" 2>/dev/null
  if cmp -s "$out/traces/autoplay-$seed.wasm.trace" "$out/traces/autoplay-$seed.native.trace"; then
    echo "ok   autoplay seed $seed: WebAssembly trace = native trace ($(wc -l <"$out/traces/autoplay-$seed.native.trace") lines)"
  else
    echo "FAIL autoplay seed $seed: the traces differ: $(cmp "$out/traces/autoplay-$seed.wasm.trace" "$out/traces/autoplay-$seed.native.trace" | head -1)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || { echo "web: the WebAssembly runner does not play the native game" >&2; exit 1; }

# The server's test needs Node alone.
node --test tests/web/serve_test.mjs
# puppeteer-core and pngjs at the versions the lockfile pins.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/offline_test.mjs build/web "$out"
node tests/web/browser_test.mjs build/web "$out"
node tests/web/address_test.mjs build/web "$out"
node --test tests/web/stored_records_test.mjs
node tests/web/storage_test.mjs build/web "$out" "$native" "$wasm"
node tests/web/link_test.mjs build/web "$out"
node tests/web/theatre_test.mjs build/web "$out"
node --test tests/web/touch_stick_test.mjs
node tests/web/touch_test.mjs build/web "$out"
