#!/usr/bin/env bash
# Builds the game's Debian package into build-package/ (the game, its data, icon and desktop entry),
# then shows what it holds and what it depends on. Install it with: sudo apt install ./build-package/arena_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's dependencies are found with dpkg-shlibdeps and file, which are in the test set.
scripts/deps.sh test
# Only what the package holds is built: no tests or benchmarks, and installing does not build every other program.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF -DGAME_BENCHMARKS=OFF \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package -j "$(nproc)" --target arena assets desktop_icon
rm -f build-package/arena_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/arena_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends Recommends
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$'
echo "Built $deb ($(du -k "$deb" | cut -f1) kB)"
