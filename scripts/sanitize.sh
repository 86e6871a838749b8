#!/usr/bin/env bash
# The sanitizer suite: the unit and GL tests built with AddressSanitizer (leak checks on) and
# UndefinedBehaviorSanitizer into build-asan/, then a short soak of a busy game under them.
#   scripts/sanitize.sh [soak ticks, default 3000]
#   scripts/sanitize.sh --build-only      (builds build-asan/ and stops: the test command builds it early)
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-3000}
cmake --preset asan >/dev/null
cmake --build build-asan -j "$(nproc)"
if [ "$ticks" = "--build-only" ]; then exit 0; fi

# Leaks that belong to the system's GL and sound libraries, not to the game, are listed there.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j "$(nproc)" -L 'unit|gl')
(cd build-asan/data && ../tools/soak/soak --scenario swarm --ticks "$ticks")
