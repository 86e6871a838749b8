#!/usr/bin/env bash
# Runs every scenario several times through the simulator and prints the medians of its figures as a table.
# Usage: scripts/bench.sh [RUNS]   (default 5; needs a build in build/, e.g. scripts/build.sh)
# Headless: idle, patrol, swarm, cap. Drawn: patrol again with --render (1280 x 1024 on an offscreen context),
# where the tick times include drawing the frame and waiting for the picture, then at 1920 x 1080 with the 3D
# view drawn at render scales 1, 0.75 and 0.5 of that size.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
RUNS=${1:-5}
SIM=$ROOT/build/tools/sim/sim
[ -x "$SIM" ] || { echo "no simulator at $SIM: build first" >&2; exit 1; }
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# One figure from the state JSON: the tick total's percentile, the start-up total or the peak memory.
figure() {
  local file=$1 what=$2
  case $what in
    p50|p99|max) grep -o '"tickUs": {"total": {[^}]*}' "$file" | grep -o "\"$what\": [0-9.e+-]*" | cut -d' ' -f2 ;;
    startup) grep -o '"startupMs": {[^}]*}' "$file" | grep -o '"total": [0-9.e+-]*' | cut -d' ' -f2 ;;
    memory) grep -o '"peakMemoryKb": [0-9]*' "$file" | cut -d' ' -f2 ;;
  esac
}

# The median of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

run_case() {
  local name=$1 scenario=$2
  shift 2
  for run in $(seq 1 "$RUNS"); do
    (cd "$ROOT/build/data" && "$SIM" --script "$ROOT/scenarios/$scenario.txt" "$@" >"$OUT/$name.$run.json")
  done
  local hash
  hash=$(grep -o '"hash": "[0-9a-f]*"' "$OUT/$name.1.json" | cut -d'"' -f4)
  local row
  row=$(printf '| %-32s |' "$name")
  for what in p50 p99 max; do
    row+=$(for f in "$OUT/$name".*.json; do figure "$f" "$what"; done | median | awk '{ printf " %8.3f |", $1 / 1000 }')
  done
  row+=$(for f in "$OUT/$name".*.json; do figure "$f" startup; done | median | awk '{ printf " %8.0f |", $1 }')
  row+=$(for f in "$OUT/$name".*.json; do figure "$f" memory; done | median | awk '{ printf " %8.1f |", $1 / 1024 }')
  echo "$row $hash |"
}

echo "Medians of $RUNS runs."
echo
echo "| scenario                         | tick p50 ms | tick p99 ms | tick max ms | start-up ms | peak MB | state hash |"
echo "|---|---|---|---|---|---|---|"
for scenario in idle patrol swarm cap; do
  run_case "$scenario" "$scenario"
done
run_case "patrol --render" patrol --render
for scale in 1 0.75 0.5; do
  run_case "patrol --render 1920x1080 x$scale" patrol --render --size 1920x1080 --render-scale "$scale"
done
