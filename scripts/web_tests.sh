#!/usr/bin/env bash
# The page's tests: builds the web game (the web preset, build-web/, warnings as errors), runs the web
# build's own tests under node (the libraries built from Debian's sources), serves the built folder with
# Python's web server on a free 127.0.0.1 port and runs the browser suite, web/tests/*.test.mjs, with node's
# test runner; the suite drives Debian's chromium headless through playwright-core (node_modules/, pinned
# by package-lock.json: scripts/deps.sh test installs both). The server is stopped however this ends.
# The suite finds the served page at ARENA_URL, the browser at ARENA_CHROMIUM, the built folder at
# ARENA_WEB_DIR, and the desktop's simulator (for replaying the page's recordings and drawing the frames
# the page's are held to) at ARENA_SIM, with its data folder at ARENA_DATA: the test command builds them.
#   scripts/web_tests.sh [--no-build] [NODE TEST OPTIONS...]   e.g. --test-name-pattern=smoke
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

build=1
if [ "${1:-}" = --no-build ]; then
  build=0
  shift
fi

for tool in emcmake node python3 chromium; do
  command -v "$tool" >/dev/null ||
    { echo "the web tests need $tool; scripts/deps.sh test installs it" >&2; exit 1; }
done
[ -f node_modules/playwright-core/package.json ] ||
  { echo "the web tests need playwright-core in node_modules/: scripts/deps.sh test installs it" >&2; exit 1; }

if [ $build -eq 1 ]; then
  cmake --preset web -DGAME_WERROR=ON >/dev/null
  cmake --build build-web -j "$(nproc)"
fi
(cd build-web && ctest --output-on-failure -j "$(nproc)")

SITE=$ROOT/build-web/web
if ! compgen -G "web/*.cpp" >/dev/null; then
  echo "web/ holds no page program yet: nothing for the browser tests to load, so they do not run" >&2
  exit 0
fi
if [ ! -f "$SITE/index.html" ] || [ ! -f "$SITE/arena.wasm" ]; then
  echo "the web build made no page in $SITE" >&2
  exit 1
fi

# Python's server picks a free port itself and says which (unbuffered, so it is read at once).
SERVER_PID=""
stop_server() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; fi
}
trap stop_server EXIT
LOG=$ROOT/build-web/server.log
exec 3< <(exec python3 -u -m http.server --bind 127.0.0.1 --directory "$SITE" 0 2>"$LOG")
SERVER_PID=$!
read -r -t 20 line <&3 || { echo "the web server did not start" >&2; cat "$LOG" >&2; exit 1; }
[[ $line =~ port\ ([0-9]+) ]] || { echo "the web server said: $line" >&2; exit 1; }
export ARENA_URL="http://127.0.0.1:${BASH_REMATCH[1]}/"
export ARENA_CHROMIUM
ARENA_CHROMIUM=$(command -v chromium)
export ARENA_WEB_DIR=$SITE
export ARENA_SIM=${ARENA_SIM:-$ROOT/build/tools/sim/sim}
export ARENA_DATA=${ARENA_DATA:-$ROOT/build/data}
echo "Serving the page at $ARENA_URL"

node --test "$@" web/tests/
