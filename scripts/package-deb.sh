#!/bin/sh
# Builds the Debian package of the game in Debian's layout:
# /usr/games/pravonel and /usr/share/games/pravonel/data, with Debian's
# hardening flags. The .deb lands in build/deb/; install it with
#   sudo apt-get install ./build/deb/pravonel_*.deb
# With --lint, lintian checks it too and any error or warning fails.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPRAVONEL_INSTALL_BINDIR=games -DPRAVONEL_INSTALL_DATADIR=share/games/pravonel \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DPRAVONEL_TESTS=OFF -DPRAVONEL_BENCHMARKS=OFF -DPRAVONEL_TOOLS=OFF -DPRAVONEL_WERROR=ON >/dev/null
cmake --build build/deb -j "$(nproc)" --target pravonel
rm -f build/deb/pravonel_*.deb
(cd build/deb && cpack -G DEB >/dev/null)
deb=$(ls build/deb/pravonel_*.deb)
echo "$deb"
if [ "${1:-}" = "--lint" ]; then
  lintian --fail-on error,warning --display-info "$deb"
  echo "lintian: no errors or warnings"
fi
