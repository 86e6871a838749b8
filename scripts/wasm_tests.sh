#!/usr/bin/env bash
# The core's tests in WebAssembly: builds GoogleTest from Debian's source (/usr/src/googletest, installed with
# libgtest-dev) with Debian's emscripten into build-wasm-tests/googletest/, then the core alone and its tests
# (GAME_CORE_ONLY, warnings as errors) into build-wasm-tests/, and runs them under node. The tests of what
# WebAssembly's files cannot do (locks, size limits, FIFOs: tests/CMakeLists.txt lists them), of a process
# dying and of the simulator run as a program stay with the native builds. CTest options pass through.
#   scripts/wasm_tests.sh [CTEST OPTIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

for tool in emcmake node; do
  command -v "$tool" >/dev/null || { echo "the WebAssembly tests need $tool; scripts/deps.sh test installs it" >&2; exit 1; }
done
[ -f /usr/src/googletest/CMakeLists.txt ] ||
  { echo "the WebAssembly tests need GoogleTest's source in /usr/src/googletest (Debian's googletest)" >&2; exit 1; }

# As in scripts/cross_check.sh: Debian's node modules for emscripten's optimiser, and its frozen cache.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EM_FROZEN_CACHE=1
BUILD=$ROOT/build-wasm-tests
GTEST=$BUILD/googletest
# CMake runs each test program through node to list its tests; emcmake's own choice of node options is
# one this node refuses, and without --no-experimental-fetch it would ask for the .wasm as a web address.
NODE="/usr/bin/node;--no-experimental-fetch"

if [ ! -f "$GTEST/prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  emcmake cmake -S /usr/src/googletest -B "$GTEST" -DBUILD_GMOCK=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$GTEST/prefix" >/dev/null
  cmake --build "$GTEST" -j "$(nproc)"
  cmake --install "$GTEST" >/dev/null
fi
emcmake cmake -S . -B "$BUILD" -DGAME_CORE_ONLY=ON -DGAME_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAME_WERROR=ON -DGTest_DIR="$GTEST/prefix/lib/cmake/GTest" "-DCMAKE_CROSSCOMPILING_EMULATOR=$NODE" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
(cd "$BUILD" && ctest --output-on-failure -j "$(nproc)" "$@")
