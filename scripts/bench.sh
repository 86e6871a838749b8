#!/usr/bin/env bash
# Runs every scenario several times through the simulator and prints the medians of its figures as a table.
# Usage: scripts/bench.sh [RUNS]   (default 5; needs a build in build/, e.g. scripts/build.sh)
# Headless: idle, patrol, swarm, cap. Drawn: patrol again with --render (1280 x 1024 on an offscreen context),
# where the tick times include drawing the frame and waiting for the picture, then at 1920 x 1080 with the 3D
# view drawn at render scales 1, 0.75 and 0.5 of that size.
# Timed demos: the game itself plays each shipped demo with --timedemo in a window of its own X server
# (Xvfb) at 1280 x 1024, 1920 x 1080 and 2560 x 1080, TIMEDEMO_RUNS times each (default 3; 0 skips them).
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

# --- Timed demos in the real game's window ---
TIMEDEMO_RUNS=${TIMEDEMO_RUNS:-3}
GAME=$ROOT/build/game
if [ "$TIMEDEMO_RUNS" -gt 0 ]; then
  [ -x "$GAME" ] || { echo "no game at $GAME: build first" >&2; exit 1; }
  exec 3< <(Xvfb -displayfd 1 -screen 0 2560x1440x24 -nolisten tcp -noreset 2>/dev/null)
  read -r -u 3 display
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$OUT"' EXIT

  # One figure of the timedemo line "N frames in S s: A fps, 1% low L fps, slowest frame W ms".
  timedemo_figure() {
    local line=$1 what=$2
    case $what in
      frames) echo "$line" | awk '{ print $1 }' ;;
      fps) echo "$line" | sed -E 's/.*: ([0-9.]+) fps,.*/\1/' ;;
      low) echo "$line" | sed -E 's/.*1% low ([0-9.]+) fps.*/\1/' ;;
      slowest) echo "$line" | sed -E 's/.*slowest frame ([0-9.]+) ms.*/\1/' ;;
    esac
  }

  echo
  echo "Timed demos (\`game --timedemo\`, a window on Xvfb, no sound), medians of $TIMEDEMO_RUNS runs."
  echo
  echo "| demo  | size      | frames | fps   | 1% low fps | slowest frame ms | verdict |"
  echo "|---|---|---|---|---|---|---|"
  for demo in walk fight; do
    for size in 1280x1024 1920x1080 2560x1080; do
      for run in $(seq 1 "$TIMEDEMO_RUNS"); do
        (cd "$ROOT/build/data" && DISPLAY=:$display ALSOFT_DRIVERS=null \
          "$GAME" --display window --size "$size" --timedemo "$demo" >"$OUT/$demo.$size.$run.txt")
      done
      line=$(grep ' frames in ' "$OUT/$demo.$size.1.txt")
      verdict=$(grep -c '^the replay matches the recording' "$OUT/$demo.$size.1.txt" | sed 's/^1$/matches/; s/^0$/DIFFERS/')
      row=$(printf '| %-5s | %-9s | %6s |' "$demo" "$size" "$(timedemo_figure "$line" frames)")
      for what in fps low slowest; do
        row+=$(for f in "$OUT/$demo.$size".*.txt; do timedemo_figure "$(grep ' frames in ' "$f")" "$what"; done |
               median | awk '{ printf " %6.1f |", $1 }')
      done
      echo "$row $verdict |"
    done
  done
fi
