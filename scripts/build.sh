#!/usr/bin/env bash
# Configures (once) and builds one build tree, or only the given targets.
#   scripts/build.sh <build-dir> [--target <target>]... [cmake options...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"; shift

targets=()
while [ "${1:-}" = "--target" ]; do
    targets+=(--target "$2"); shift 2
done

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build_dir" "${generator[@]}" "$@"
else
    cmake -S "$root" -B "$build_dir" "$@" >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
