#!/usr/bin/env bash
# Fuzzes one outside input of the game with libFuzzer (clang, ASan and UBSan on).
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET: wav, ogg, bmp, script, settings (the reader) or settings_edit (the editor: a change and a file)
# The seed corpus is tests/fuzz/corpus/TARGET; what the run adds to it goes to build-fuzz/corpus/TARGET,
# crash inputs to build-fuzz/crashes/TARGET. Keep a crash input as a test by copying it into
# tests/fuzz/crashes/TARGET once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh wav|ogg|bmp|script|settings|settings_edit SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case "$target" in
  wav|ogg|bmp|script|settings|settings_edit) ;;
  *) echo "unknown fuzz target '$target': wav, ogg, bmp, script, settings or settings_edit" >&2; exit 2 ;;
esac

# clang and GoogleTest (the fuzz targets sit among the tests) are in the test set.
scripts/deps.sh test

build=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build "$build" -j "$(nproc)" --target "fuzz_$target"

corpus="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
# Leaks of the system libraries themselves are listed in the suppressions, as in the sanitizer suite.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ALSOFT_DRIVERS=null
# From the data folder, as the corpus tests run: the script target plays what it reads in the game.
# A target's words, when it has a dictionary, help the fuzzer reach past the first word of a line.
root=$PWD
dict=()
[ -f "tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
cd "$build/data"
exec "$root/$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$root/$crashes/" -print_final_stats=1 "${dict[@]}" "$@" "$root/$corpus" \
  "$root/tests/fuzz/corpus/$target"
