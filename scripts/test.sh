#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them headless with CTest. Extra arguments go to ctest (for example -R kxdatainfo).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build/tests" -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build/tests" --output-on-failure --parallel "$(nproc)" "$@"
