#!/usr/bin/env bash
# The page's figures beside the desktop's, in one sitting on this machine: frames and ticks a second at
# 1280 x 1024 (the page in headless chromium, the game in a window of its own X server), the tick time of
# patrol, swarm and cap (the page's simulate against the desktop's simulator), the time from the player's
# click to the first tick, and what the page downloads, gzipped; and writes pictures of the page's first
# screen and of its game in play into build-web/figures/. Needs the desktop build in build/ and the
# page in build-web/ (scripts/test.sh, or scripts/build.sh and scripts/web.sh --build-only).
#   scripts/web_figures.sh [SECONDS]   how long each game plays for its frame figures (default 8)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_PLAYED=${1:-8}
[[ $SECONDS_PLAYED =~ ^[1-9][0-9]?$ ]] || { echo "usage: scripts/web_figures.sh [SECONDS 1-99]" >&2; exit 2; }
SITE=$ROOT/build-web/web
for need in "$ROOT/build/game" "$ROOT/build/tools/sim/sim" "$SITE/arena.wasm" "$ROOT/node_modules/playwright-core/package.json"; do
  [ -e "$need" ] || { echo "no $need: build the desktop game, the page and the test packages first" >&2; exit 1; }
done
OUT=$(mktemp -d)
SERVER_PID="" XVFB_PID=""
cleanup() {
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$OUT"
}
trap cleanup EXIT

# The desktop's simulator: ticks a second of each scenario without drawing.
for name in patrol swarm cap; do
  (cd build/data && "$ROOT/build/tools/sim/sim" --script "$ROOT/scenarios/$name.txt" >"$OUT/$name.json")
done

# The desktop game at 1280 x 1024 in an X server of its own, standing in its arena for the same time as the
# page plays, then told to close (its state file holds its figures).
exec 4< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
XVFB_PID=$!
read -r -t 20 display <&4 || { echo "Xvfb did not start" >&2; exit 1; }
mkdir -p "$OUT/home"
(cd build/data && HOME=$OUT/home DISPLAY=:$display ALSOFT_DRIVERS=null timeout -s TERM "$((SECONDS_PLAYED + 2))" \
  "$ROOT/build/game" --start 1 --vsync off --state "$OUT/game.json" >/dev/null 2>&1 || true)
kill "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""

exec 3< <(exec python3 -u -m http.server --bind 127.0.0.1 --directory "$SITE" 0 2>/dev/null)
SERVER_PID=$!
read -r -t 20 line <&3 || { echo "the web server did not start" >&2; exit 1; }
[[ $line =~ port\ ([0-9]+) ]] || { echo "the web server said: $line" >&2; exit 1; }

ARENA_URL="http://127.0.0.1:${BASH_REMATCH[1]}/" ARENA_CHROMIUM=$(command -v chromium) \
  FIGURES_DIR=$OUT FIGURES_SECONDS=$SECONDS_PLAYED FIGURES_ROOT=$ROOT node scripts/web_figures.mjs
