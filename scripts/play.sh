#!/usr/bin/env bash
# Installs what building and running the game needs, builds only the game and its data (no tests,
# benchmarks, simulator or soak) and starts the game from its data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
# The game target paints and synthesizes its data (assets) before it links.
scripts/build.sh -DGAME_TESTS=OFF -DGAME_BENCHMARKS=OFF -- game
cd build/data
exec ../game
