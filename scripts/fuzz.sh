#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs one of them, by hand.
#   scripts/fuzz.sh                         lists the targets
#   scripts/fuzz.sh <target> [seconds] [libFuzzer options...]
# The run starts from the target's seeds (fuzz/corpus/<target>) in a working
# corpus build/fuzz/corpus/<target>, which keeps growing across runs, with
# the target's dictionary; crashes, leaks and slow inputs land in
# build/fuzz/artifacts/<target>/. Without a time the run goes on until
# stopped. The last lines libFuzzer prints give the executions (#N), the
# coverage (cov:, ft:) and the corpus size.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
targets=(date_clipboard holiday_csv holiday_icalendar launch_request playerlink time_clipboard)

if [ $# -eq 0 ]; then
    printf '%s\n' "${targets[@]}"
    exit 0
fi
target="$1"; shift
if [[ ! " ${targets[*]} " == *" $target "* ]]; then
    echo "unknown fuzz target: $target (one of: ${targets[*]})" >&2
    exit 2
fi
seconds="${1:-0}"
if [ $# -gt 0 ]; then shift; fi

case "$target" in
    date_clipboard | time_clipboard) dictionary=cbor_clipboard ;;
    *) dictionary="$target" ;;
esac

"$root/scripts/deps.sh" --fuzz
build="$root/build/fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=()
    if command -v ninja >/dev/null; then generator=(-G Ninja); fi
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" "${generator[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_SANITIZE=ON -DKX_BUILD_FUZZERS=ON -DKX_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target "fuzz_$target" >/dev/null

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
cp -n "$root/fuzz/corpus/$target/"* "$corpus/"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}"
exec "$build/fuzz/fuzz_$target" \
    -dict="$root/fuzz/dict/$dictionary.dict" \
    -max_total_time="$seconds" \
    -artifact_prefix="$artifacts/" \
    -print_final_stats=1 \
    "$@" "$corpus"
