#!/usr/bin/env bash
# The long soak: "swarm" and "patrol" for 30 000 ticks each (ten minutes of play apiece). Under the
# sanitizers every tick's state is checked; in the plain build the resident set must stay flat after
# the first minute.
#   scripts/soak.sh [ticks, default 30000] [largest growth in kB after the first minute, default 2048]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-30000}
growth=${2:-2048}
scripts/build.sh -- soak
cmake --preset asan >/dev/null
cmake --build build-asan -j "$(nproc)" --target soak

export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for scenario in swarm patrol; do
  echo "== $scenario, sanitizers on"
  (cd build-asan/data && ../tools/soak/soak --scenario "$scenario" --ticks "$ticks")
  echo "== $scenario, resident memory"
  (cd build/data && ../tools/soak/soak --scenario "$scenario" --ticks "$ticks" --max-growth-kb "$growth")
done
