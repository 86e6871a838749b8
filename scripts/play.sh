#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
cd build/data
exec ../game
