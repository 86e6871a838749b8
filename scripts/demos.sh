#!/usr/bin/env bash
# Records the demos shipped with the game (demos/walk.txt, demos/fight.txt) from their input scripts
# (scenarios/demo-walk.txt, scenarios/demo-fight.txt) through the simulator, as the game records a game:
# the start count, every input, a check point every 250 ticks and the end line. Run it again after a
# change that makes the game play differently (the tests then say the demos no longer match).
# Usage: scripts/demos.sh   (needs a build in build/, e.g. scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SIM=$ROOT/build/tools/sim/sim
[ -x "$SIM" ] || { echo "no simulator at $SIM: build first" >&2; exit 1; }
mkdir -p demos
for name in walk fight; do
  (cd build/data && "$SIM" --script "$ROOT/scenarios/demo-$name.txt" --record "$ROOT/demos/$name.txt" >/dev/null)
  echo "demos/$name.txt: $(grep -c ' check ' "demos/$name.txt") check points, $(tail -n 1 "demos/$name.txt" | tr -d @) ticks"
done
