#!/usr/bin/env bash
# What reading a recording costs in memory at the largest size a recording may be (64 MiB): for recordings
# of one kind of short line each, the simulator's peak memory reading it and playing its first tick, less
# its peak with a one-line script, over the file's size.
# Usage: scripts/recording_memory.sh [SIM]   (default build/tools/sim/sim; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SIM=${1:-$ROOT/build/tools/sim/sim}
[ -x "$SIM" ] || { echo "no simulator at $SIM: build first" >&2; exit 1; }
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
LIMIT=$((64 * 1024 * 1024))

# A recording of LIMIT bytes at most: the start line, then LINE again and again, with a tick mark every
# thousand lines so that no tick holds more lines than one may.
fill() {
  local file=$1 line=$2
  awk -v line="$line" -v limit="$LIMIT" 'BEGIN {
    out = "start 1\n"; size = length(out); printf "%s", out
    for (n = 1; ; n++) {
      text = (n % 1000 == 0) ? "@" (n / 1000) "\n" : line "\n"
      size += length(text)
      if (size > limit) break
      printf "%s", text
    }
  }' >"$file"
}

peak_kb() {
  (cd "$ROOT/build/data" && "$SIM" --script "$1" --ticks 1) | grep -o '"peakMemoryKb": [0-9]*' | cut -d' ' -f2
}

printf 'start 1\n' >"$OUT/one.txt"
base=$(peak_kb "$OUT/one.txt")
echo "The simulator's peak with a one-line script: $((base / 1024)) MB."
echo
echo "| lines of the recording | file MB | peak MB | reading costs | over the file |"
echo "|---|---|---|---|---|"
for line in "rbutton" "key W down" "mouse 1 -1" "lbutton up" "arena 7" "sensitivity 0.002" "# a comment" "alarm" "probe 0.5 1"; do
  file="$OUT/recording.txt"
  fill "$file" "$line"
  bytes=$(stat -c %s "$file")
  peak=$(peak_kb "$file")
  awk -v line="$line" -v bytes="$bytes" -v peak="$peak" -v base="$base" 'BEGIN {
    printf "| %-24s | %7.1f | %7.1f | %7.1f MB | %5.2f times |\n",
      line, bytes / 1048576, peak / 1024, (peak - base) / 1024, (peak - base) * 1024 / bytes }'
done
