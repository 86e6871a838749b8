#!/usr/bin/env bash
# The game's rules call no transcendental function of the C library but through math/library_math.cpp:
# those differ in the last bit between machines, and a recording must replay the same everywhere. Reads the
# calls out of the compiled core (whatever spelling the source used: std::sin, sin, a sincos the compiler
# merged) and fails on any other object that makes one.
#   no_library_math.sh CORE_ARCHIVE
set -euo pipefail
archive=$1
[ -f "$archive" ] || { echo "no archive $archive" >&2; exit 2; }
names='sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|exp10|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|lgamma|tgamma'
calls=$(nm -A --undefined-only "$archive" |
          grep -E ":[[:space:]]+U (__)?(${names})(f|l|f32|f64)?(_finite)?(@.*)?$" |
          grep -v ':library_math\.cpp\.o:' || true)
if [ -n "$calls" ]; then
  echo "the game's rules call the C library's math outside math/library_math.cpp:" >&2
  echo "$calls" >&2
  exit 1
fi
count=$(nm -A --undefined-only "$archive" | grep -cE ':library_math\.cpp\.o:[[:space:]]+U (sin|cos|exp)$' || true)
if [ "$count" -ne 3 ]; then
  echo "math/library_math.cpp should call the C library's sin, cos and exp; nm finds $count of them" >&2
  exit 1
fi
echo "only math/library_math.cpp calls the C library's math"
