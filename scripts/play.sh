#!/bin/sh
# Installs what is missing, builds the game and starts it from the project root;
# options go to the game (scripts/play.sh --lang en).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPRAVONEL_TESTS=OFF \
  -DPRAVONEL_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target pravonel
exec build/release/pravonel "$@"
