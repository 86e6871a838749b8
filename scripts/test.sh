#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, starts a virtual X server and runs
# every test, then checks that a clang build replays to gcc's state hashes and that 64-bit ARM and
# WebAssembly builds, and the C library without its FMA paths, reach the native ones, then runs the web
# page's tests in headless chromium, then the sanitizer suite and a short soak; under CI (CI=true) it also
# builds and checks the Debian package. CTest options pass through, e.g. scripts/test.sh -L unit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

# The virtual X server is stopped however this script ends, even if it never came up.
XVFB_PID=""
stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
trap stop_xvfb EXIT

# A build for playing may have left the tests and benchmarks out: they are turned on again here.
scripts/build.sh -DGAME_TESTS=ON -DGAME_BENCHMARKS=ON -DGAME_WERROR=ON

# The end-to-end tests drive the real game on a 1280x1024 virtual screen.
# Xvfb picks a free display number itself and writes it to the pipe once it accepts clients. -noreset
# keeps it from resetting whenever its last client leaves, which would refuse a game starting just then.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>build/xvfb.log)
XVFB_PID=$!
read -r -t 20 DISPLAY_NUMBER <&3 || { echo "Xvfb did not start" >&2; cat build/xvfb.log >&2; exit 1; }
export DISPLAY=":${DISPLAY_NUMBER}"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
echo "Virtual X server on $DISPLAY"

# The unit and GL tests first, on every core. Each test's kind sets its time limit (cmake/Tests.cmake).
(cd build && ctest --output-on-failure -j "$(nproc)" -LE e2e "$@")

# The end-to-end tests play in real time and leave part of the cores idle: the sanitizer build, the clang
# build of the core, its simulator and its tests, the core's native, ARM and WebAssembly builds and the web
# page's build run beside them, one after another, at a lower priority than the game. No verdict depends on the wall clock, so a slower game is only
# slower. The builds run in a session of their own, so that however this script ends, they are stopped
# with it.
build_beside() {
  if [ -z "${GAME_NO_SANITIZE:-}" ]; then scripts/sanitize.sh --build-only || return 1; fi
  if command -v clang++ >/dev/null; then
    cmake --preset clang >/dev/null && cmake --build build-clang -j "$(nproc)" || return 1
  fi
  scripts/cross_check.sh --build-only || return 1
  cmake --preset web -DGAME_WERROR=ON >/dev/null && cmake --build build-web -j "$(nproc)"
}
export -f build_beside
setsid -w nice -n 10 bash -c build_beside >build/beside.log 2>&1 &
SANITIZE_BUILD_PID=$!
stop_sanitize_build() {
  if [ -n "$SANITIZE_BUILD_PID" ]; then kill -- "-$SANITIZE_BUILD_PID" 2>/dev/null || true; fi
}
trap 'stop_sanitize_build; stop_xvfb' EXIT
# They hold the X server's lock, so they run one at a time.
(cd build && ctest --output-on-failure -j "$(nproc)" -L e2e "$@")
if [ -n "$SANITIZE_BUILD_PID" ]; then
  if ! wait "$SANITIZE_BUILD_PID"; then
    SANITIZE_BUILD_PID=""
    cat build/beside.log >&2
    echo "the sanitizer, clang, ARM, WebAssembly or web page build failed" >&2
    exit 1
  fi
  SANITIZE_BUILD_PID=""
fi

# The core's tests pass in a clang build of the core alone, and a recording made by the gcc build replays to
# the same state in it.
scripts/cross_compiler.sh
# ... and on 64-bit ARM (under qemu), in WebAssembly (under node) and without the C library's FMA paths:
# the scenarios and demos played whole.
scripts/cross_check.sh

# The web page in headless chromium, served on 127.0.0.1 (built beside the end-to-end tests above).
scripts/web_tests.sh

# The unit and GL tests again under the sanitizers, and a short soak (skip with GAME_NO_SANITIZE=1).
if [ -z "${GAME_NO_SANITIZE:-}" ]; then
  scripts/sanitize.sh 3000
fi

# CI builds the Debian package too, checks it with lintian, desktop-file-validate, appstreamcli and mandoc,
# installs it, plays it and removes it.
if [ "${CI:-}" = true ]; then
  scripts/package.sh
fi
