#!/usr/bin/env bash
# A recording must replay to the same state whichever compiler built the game. Builds the core alone, its
# simulator and its tests with clang (the clang preset: build-clang/, GAME_CORE_ONLY, warnings as errors),
# runs the core's tests, checks that the simulator links the C and C++ runtime only, plays a few scenarios,
# shortened, through it and through the gcc build's full simulator in build/, and fails if any state hash
# differs. Skipped when clang++ is missing.
#   scripts/cross_compiler.sh
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the cross-compiler hash check is skipped (scripts/deps.sh test installs it)"
  exit 0
fi

# scenario, ticks: the walking, firing, swarming and crowded games, cut to a few seconds each.
CASES=(
  "patrol 1200"
  "swarm 1500"
  "cap 700"
)
STARTS=(1 2)

scripts/build.sh -- sim
cmake --preset clang >/dev/null
cmake --build build-clang -j "$(nproc)"
(cd build-clang && ctest --output-on-failure -j "$(nproc)")

# The core's simulator needs nothing beyond the C and C++ runtime.
others=$(ldd build-clang/tools/sim/sim | grep -Ev 'linux-vdso|ld-linux|lib(c|m|stdc\+\+|gcc_s)\.so' || true)
if [ -n "$others" ]; then
  echo "the core's simulator links more than the C and C++ runtime:" >&2
  echo "$others" >&2
  exit 1
fi
echo "the core's simulator links the C and C++ runtime only"

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

compiler_of() {
  "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$1/CMakeCache.txt")" --version | head -1
}

# Plays one case through the simulator of build folder $1 (from its own data folder) into $OUT.
play() {
  local build=$1 scenario=$2 ticks=$3 start=$4
  (cd "$ROOT/$build/data" &&
     ../tools/sim/sim --script "$ROOT/scenarios/$scenario.txt" --ticks "$ticks" --start "$start") \
    >"$OUT/$build.$scenario.$start.json"
}

hash_of() {
  grep -o '"hash": "[0-9a-f]*"' "$1" | cut -d'"' -f4
}

# The state without its timings, one value a line, to show where two runs part.
state_lines() {
  sed 's/, "figures".*//' "$1" | tr ',' '\n'
}

echo "gcc:   $(compiler_of build)"
echo "clang: $(compiler_of build-clang)"
failed=0
for case in "${CASES[@]}"; do
  read -r scenario ticks <<<"$case"
  for start in "${STARTS[@]}"; do
    play build "$scenario" "$ticks" "$start"
    play build-clang "$scenario" "$ticks" "$start"
    gcc_hash=$(hash_of "$OUT/build.$scenario.$start.json")
    clang_hash=$(hash_of "$OUT/build-clang.$scenario.$start.json")
    if [ -n "$gcc_hash" ] && [ "$gcc_hash" = "$clang_hash" ]; then
      echo "same state  $scenario --ticks $ticks --start $start: $gcc_hash"
    else
      echo "DIFFERENT   $scenario --ticks $ticks --start $start: gcc $gcc_hash, clang $clang_hash" >&2
      diff <(state_lines "$OUT/build.$scenario.$start.json") \
           <(state_lines "$OUT/build-clang.$scenario.$start.json") >&2 || true
      failed=1
    fi
  done
done
exit $failed
