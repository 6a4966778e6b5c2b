#!/bin/sh
# Builds the Debian package of the game in Debian's layout:
# /usr/games/pravonel and /usr/share/games/pravonel/data.
# The .deb lands in build/deb/; install it with
#   sudo apt-get install ./build/deb/pravonel_*.deb
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPRAVONEL_INSTALL_BINDIR=games -DPRAVONEL_INSTALL_DATADIR=share/games/pravonel \
  -DPRAVONEL_TESTS=OFF -DPRAVONEL_BENCHMARKS=OFF -DPRAVONEL_TOOLS=OFF >/dev/null
cmake --build build/deb -j "$(nproc)" --target pravonel
(cd build/deb && cpack -G DEB)
ls build/deb/pravonel_*.deb
