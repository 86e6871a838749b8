#!/usr/bin/env bash
# The end-to-end tests on a busy machine: runs the suite N times, each run on an X server of its own beside
# two simulators that draw the swarm scenario over and over, the suite, its X server and the load all held
# to the same cores, so that the game, xdotool and the screenshots wait for the processor as on a loaded
# two-core machine. Prints each run's verdict and duration, then the total; the exit status is 0 only when
# every run passed. Each run's CTest output is kept in BUILD/e2e-load/run-I.log.
#   scripts/e2e_load.sh [N, default 10] [--cpus LIST] [--build DIR] [-- CTEST OPTIONS]
#     --cpus LIST  the cores to hold everything to (taskset's list, e.g. 2,3); default: the first two
#                  this script may use
#     --build DIR  the build folder (default build/); it is built first, before any load
#     CTEST OPTIONS  default: -L e2e -j4 (the end-to-end tests hold the X server's lock: one at a time)
# A failed run's screenshots, logs and recordings stay in BUILD/e2e-load/run-I/. Two of these may run at
# once on separate cores and separate build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

usage() {
  echo "usage: scripts/e2e_load.sh [N] [--cpus LIST] [--build DIR] [-- CTEST OPTIONS]" >&2
  exit 2
}
runs=10
cpus=""
build=build
while [ $# -gt 0 ]; do
  case $1 in
    --cpus)
      [ $# -ge 2 ] || usage
      cpus=$2
      shift 2 ;;
    --build)
      [ $# -ge 2 ] || usage
      build=$2
      shift 2 ;;
    --)
      shift
      break ;;
    *)
      [[ $1 =~ ^[1-9][0-9]*$ ]] || usage
      runs=$1
      shift ;;
  esac
done
ctest_options=("$@")
[ ${#ctest_options[@]} -gt 0 ] || ctest_options=(-L e2e -j4)

# The first two cores of this process's own list ("0-3,8" is 0 1 2 3 8).
first_two_cores() {
  local list cores=() part
  list=$(taskset -cp $$ | sed 's/.*: //')
  for part in ${list//,/ }; do
    if [[ $part == *-* ]]; then
      cores+=($(seq "${part%-*}" "${part#*-}"))
    else
      cores+=("$part")
    fi
  done
  echo "${cores[@]:0:2}" | tr ' ' ','
}
[ -n "$cpus" ] || cpus=$(first_two_cores)
taskset -c "$cpus" true 2>/dev/null || { echo "cannot hold processes to cores $cpus" >&2; exit 2; }

build=$(cd "$build" && pwd)
LOGS=$build/e2e-load
mkdir -p "$LOGS"
cmake --build "$build" -j "$(nproc)" >"$LOGS/build.log" 2>&1 || { cat "$LOGS/build.log" >&2; exit 1; }
[ -x "$build/tools/sim/sim" ] && [ -x "$build/tests/e2e/e2e_tests" ] ||
  { echo "$build has no simulator or end-to-end tests: configure it with -DGAME_TESTS=ON" >&2; exit 2; }

# The suite, the load and the X server of a run; each of the first two in a session of its own, so that
# stopping the script stops every program they started.
SUITE_PID=""
LOAD_PID=""
XVFB_PID=""
stop_run() {
  for session in $SUITE_PID $LOAD_PID; do kill -- "-$session" 2>/dev/null || true; done
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  SUITE_PID=""
  LOAD_PID=""
  XVFB_PID=""
}
trap stop_run EXIT
trap 'stop_run; exit 130' INT TERM

# Two simulators drawing every frame of a short busy game, again and again, in a session of their own.
start_load() {
  setsid taskset -c "$cpus" bash -c '
    cd "$1/data"
    for _ in 1 2; do
      while :; do ../tools/sim/sim --render --script "$2/scenarios/swarm.txt" >/dev/null 2>&1; done &
    done
    wait' load "$build" "$ROOT" &
  LOAD_PID=$!
}

start_xvfb() {
  local number
  exec 3< <(taskset -c "$cpus" Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$LOGS/xvfb.log")
  XVFB_PID=$!
  read -r -t 20 number <&3 || { echo "Xvfb did not start" >&2; cat "$LOGS/xvfb.log" >&2; exit 1; }
  exec 3<&-
  export DISPLAY=":$number"
  for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
}

echo "end-to-end suite ($build, ctest ${ctest_options[*]}) $runs times beside two drawing simulators, all on cores $cpus"
passed=0
total_begin=$SECONDS
for run in $(seq 1 "$runs"); do
  start_xvfb
  start_load
  begin=$SECONDS
  log=$LOGS/run-$run.log
  artifacts=$LOGS/run-$run
  rm -rf "$artifacts"
  status=0
  (cd "$build" && GAME_TEST_ARTIFACTS=$artifacts exec setsid taskset -c "$cpus" ctest --output-on-failure \
     "${ctest_options[@]}") >"$log" 2>&1 &
  SUITE_PID=$!
  wait "$SUITE_PID" || status=$?
  seconds=$((SECONDS - begin))
  stop_run
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
  if [ $status -eq 0 ]; then
    rm -rf "$artifacts"
    passed=$((passed + 1))
    echo "run $run/$runs: passed in $seconds s ($summary)"
  else
    failed=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (\(Failed\|Timeout\|Not Run\|SEGFAULT\|Exception\).*/\1 (\2)/p' "$log" |
             paste -sd ',' | sed 's/,/, /g')
    echo "run $run/$runs: FAILED in $seconds s ($summary): ${failed:-see $log}"
  fi
done
echo "$runs runs: $passed passed, $((runs - passed)) failed, $((SECONDS - total_begin)) s in all"
[ "$passed" -eq "$runs" ]
