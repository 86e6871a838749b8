#!/usr/bin/env bash
# Configures build/ (the release preset) and builds it: everything, or the targets after "--".
#   scripts/build.sh [cmake -D options...] [-- target...]
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  options+=("$1")
  shift
done
[ $# -gt 0 ] && shift
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --preset release "${options[@]}" >/dev/null
cmake --build build -j "$(nproc)" "${targets[@]}"
