#!/usr/bin/env bash
# A recording must replay to the same state on every machine. Builds the core alone and its simulator for
# this machine (the core preset, build-core/), for 64-bit ARM Linux with Debian's cross compilers (the
# arm64 preset, build-arm64/) and for WebAssembly with Debian's emscripten (build-wasm/), then plays patrol,
# swarm, cap and both shipped demos four ways: the native simulator, the same with the C library's FMA
# code paths switched off (as on a CPU without FMA), the ARM one under qemu-aarch64 and the WebAssembly one
# under node. Fails unless every run reaches the native run's state hash and every demo its recorded check
# points and end line. Prints the hashes and the ticks a second of every run.
#   scripts/cross_check.sh               build what is out of date, play, compare
#   scripts/cross_check.sh --ticks T     the same with the scenarios cut to T ticks (the demos play whole)
#   scripts/cross_check.sh --all         every scenario of scenarios/ and both demos, whole
#   scripts/cross_check.sh --build-only  build the three simulators and stop (the test command builds early)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

usage() {
  echo "usage: scripts/cross_check.sh [--build-only | --ticks T | --all]" >&2
  exit 2
}
build_only=0
ticks=""
all=0
case ${1:-} in
  "") ;;
  --all)
    [ $# -eq 1 ] || usage
    all=1 ;;
  --build-only)
    [ $# -eq 1 ] || usage
    build_only=1 ;;
  --ticks)
    if [ $# -ne 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then usage; fi
    ticks=$2 ;;
  *) usage ;;
esac

# The tools of the other machines, each with the Debian package that brings it (scripts/deps.sh test).
missing=()
need() {
  command -v "$1" >/dev/null || missing+=("$1 ($2)")
}
need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
need qemu-aarch64 qemu-user
need emcmake emscripten
need wasm-dis binaryen
need node nodejs
if [ ${#missing[@]} -gt 0 ]; then
  echo "the cross check needs: ${missing[*]}; scripts/deps.sh test installs them" >&2
  exit 1
fi

# Debian's emscripten runs its optimiser under node with Debian's node modules (acorn), and uses the
# system libraries Debian ships built: a frozen cache, so nothing is ever built into it or downloaded.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EM_FROZEN_CACHE=1
ARM_SYSROOT=/usr/aarch64-linux-gnu
# The C library's hardware-capability switches: without AVX2 and FMA its sin, cos and exp take the code
# paths of a CPU without fused multiply-add (glibc 2.33 and later name the capabilities plainly).
NO_FMA=glibc.cpu.hwcaps=-AVX2,-FMA,-AVX

timed_build() {
  local folder=$1
  shift
  local begin=$SECONDS
  "$@"
  echo "built $folder/ in $((SECONDS - begin)) s"
}
build_native() {
  cmake --preset core >/dev/null && cmake --build build-core -j "$(nproc)" --target sim_core
}
build_arm() {
  cmake --preset arm64 >/dev/null && cmake --build build-arm64 -j "$(nproc)" --target sim_core
}
build_wasm() {
  emcmake cmake -S . -B build-wasm -DGAME_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WERROR=ON \
    -DGAME_TESTS=OFF >/dev/null && cmake --build build-wasm -j "$(nproc)" --target sim_core
}
timed_build build-core build_native
timed_build build-arm64 build_arm
timed_build build-wasm build_wasm
NATIVE=$ROOT/build-core/tools/sim/sim
ARM=$ROOT/build-arm64/tools/sim/sim
WASM=$ROOT/build-wasm/tools/sim/sim.js

# The WebAssembly build computes in scalar instructions only: no SIMD, so no relaxed or fused operation
# whose rounding a browser may choose.
vector_ops=$(wasm-dis "${WASM%.js}.wasm" | grep -o -E '\b(v128|[if](8|16|32|64)x[0-9]+)\.[a-z_0-9]+' | sort -u || true)
if [ -n "$vector_ops" ]; then
  echo "build-wasm/tools/sim/sim.wasm uses SIMD instructions: $(echo "$vector_ops" | tr '\n' ' ')" >&2
  exit 1
fi
echo "sim.wasm uses scalar instructions only"
if [ $build_only = 1 ]; then exit 0; fi

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# Whether switching the FMA paths off changes what the C library computes on this machine: a hash of the
# bits of many sin, cos and exp results, with and without the switch.
cat >"$OUT/libm_paths.c" <<'EOF'
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
static uint64_t mix(uint64_t h, double value) {
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return (h ^ bits) * 1099511628211u;
}
int main(void) {
    uint64_t s = 1469598103934665603u, c = s, e = s;
    double x = 0.001;
    for (int i = 0; i < 200000; ++i, x += 0.000731) {
        s = mix(s, sin(x));
        c = mix(c, cos(x));
        e = mix(e, exp(x * 0.01 - 1));
    }
    printf("sin %016llx\ncos %016llx\nexp %016llx\n", (unsigned long long)s, (unsigned long long)c,
           (unsigned long long)e);
    return 0;
}
EOF
cc -O2 -ffp-contract=off -o "$OUT/libm_paths" "$OUT/libm_paths.c" -lm
changed=$(paste <("$OUT/libm_paths") <(GLIBC_TUNABLES=$NO_FMA "$OUT/libm_paths") | awk '$2 != $4 { printf "%s ", $1 }')
if [ -n "$changed" ]; then
  echo "with $NO_FMA the C library's ${changed}results change here: the non-FMA runs take other code paths"
else
  echo "with $NO_FMA the C library's sin, cos and exp give the same bits here: this CPU or C library has" \
       "no FMA paths, so the non-FMA runs repeat the native ones"
fi

TARGETS=(native nofma arm wasm)
declare -A TITLE=([native]="native" [nofma]="non-FMA" [arm]="ARM (qemu)" [wasm]="WASM (node)")

# Runs simulator $1 with the simulator's options after it.
run_on() {
  local target=$1
  shift
  case $target in
    native) "$NATIVE" "$@" ;;
    nofma) GLIBC_TUNABLES=$NO_FMA "$NATIVE" "$@" ;;
    arm) qemu-aarch64 -L "$ARM_SYSROOT" "$ARM" "$@" ;;
    wasm) node "$WASM" "$@" ;;
  esac
}

json_field() {
  grep -o "\"$1\": [^,}]*" "$2" | tail -1 | cut -d' ' -f2 | tr -d '"'
}

# The state without its timings, one value a line, to show where two runs part.
state_lines() {
  sed 's/, "figures".*//' "$1" | tr ',' '\n'
}

# The files played, named in the tables without .txt; the scenarios cut to --ticks when given.
CASES=(scenarios/patrol.txt scenarios/swarm.txt scenarios/cap.txt demos/walk.txt demos/fight.txt)
if [ $all = 1 ]; then CASES=(scenarios/*.txt demos/*.txt); fi

failed=0
faults=()
declare -A CELL HASH RATE PLAYED SPENT
for file in "${CASES[@]}"; do
  name=${file%.txt}
  options=(--script "$ROOT/$file")
  recorded_end=""
  if [[ $file == demos/* ]]; then
    recorded_end=$(sed -n 's/^@[0-9]* end [0-9]* \([0-9a-f]*\).*/\1/p' "$file")
    if [ -z "$recorded_end" ]; then
      echo "$file has no end line: a shipped demo is a game that quit normally" >&2
      exit 1
    fi
  elif [ -n "$ticks" ]; then
    options+=(--ticks "$ticks")
  fi
  for target in "${TARGETS[@]}"; do
    result=$OUT/${name//\//-}.$target
    status=0
    begin=$(date +%s%N)
    run_on "$target" "${options[@]}" >"$result.json" 2>"$result.err" || status=$?
    SPENT[$target]=$(( ${SPENT[$target]:-0} + $(date +%s%N) - begin ))
    PLAYED[$name.$target]=$(json_field ticks "$result.json")
    hash=$(json_field hash "$result.json")
    RATE[$name.$target]=$(json_field ticksPerSecond "$result.json" | cut -d. -f1)
    HASH[$name.$target]=$hash
    native_hash=${HASH[$name.native]}
    cell=${hash:-none}
    fault=""
    if [ "$status" -ne 0 ]; then
      fault="exit status $status: $(head -c 300 "$result.err")"
    elif [ -z "$hash" ]; then
      fault="no state printed"
    elif [ "$hash" != "$native_hash" ]; then
      fault="state $hash, native $native_hash"
    elif [ -n "$recorded_end" ] && [ "$hash" != "$recorded_end" ]; then
      fault="state $hash, recorded end $recorded_end"
    fi
    if [ -n "$fault" ]; then
      cell="$cell *"
      faults+=("${TITLE[$target]} $name: $fault")
      if [ "$target" != native ] && [ -n "$native_hash" ] && [ -n "$hash" ] && [ "$hash" != "$native_hash" ]; then
        echo "--- ${TITLE[$target]} $name" >>"$OUT/parts"
        diff <(state_lines "$OUT/${name//\//-}.native.json") <(state_lines "$result.json") | head -8 >>"$OUT/parts" || true
      fi
      failed=1
    fi
    CELL[$name.$target]=$cell
  done
done

row() {
  { printf '%-21s' "$1"; shift; printf ' %-19s' "$@"; echo; } | sed 's/ *$//'
}
echo
echo "state hashes${ticks:+ (scenarios cut to $ticks ticks)}; * differs from native or from the recording"
row case "${TITLE[native]}" "${TITLE[nofma]}" "${TITLE[arm]}" "${TITLE[wasm]}"
for file in "${CASES[@]}"; do
  name=${file%.txt}
  row "$name" "${CELL[$name.native]}" "${CELL[$name.nofma]}" "${CELL[$name.arm]}" "${CELL[$name.wasm]}"
done
echo
echo "ticks a second (one run each, for information; node against native in the last column, where both"
echo "played the same ticks)"
row case "${TITLE[native]}" "${TITLE[nofma]}" "${TITLE[arm]}" "${TITLE[wasm]}" "node/native"
for file in "${CASES[@]}"; do
  name=${file%.txt}
  native_rate=${RATE[$name.native]:-0}
  ratio=-
  if [ "${PLAYED[$name.wasm]}" = "${PLAYED[$name.native]}" ]; then
    ratio=$(awk -v n="$native_rate" -v w="${RATE[$name.wasm]:-0}" 'BEGIN { if (n > 0) printf "%.2f", w / n }')
  fi
  row "$name" "$native_rate" "${RATE[$name.nofma]}" "${RATE[$name.arm]}" "${RATE[$name.wasm]}" "$ratio"
done
seconds() {
  awk -v ns="${SPENT[$1]:-0}" 'BEGIN { printf "%.1f s", ns / 1e9 }'
}
echo "seconds spent playing them all: native $(seconds native), non-FMA $(seconds nofma), ARM $(seconds arm)," \
     "WASM $(seconds wasm)"

if [ $failed = 1 ]; then
  echo >&2
  printf '%s\n' "${faults[@]}" >&2
  if [ -s "$OUT/parts" ]; then
    echo "where the first differing states part from native (native <, other >):" >&2
    cat "$OUT/parts" >&2
  fi
  echo "the cross check FAILED: not every machine reaches the native states" >&2
fi
exit $failed
