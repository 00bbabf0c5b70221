#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them headless with CTest. Extra arguments go to ctest (for example
# -R kxdatainfo). A whole run on four cores or more then repeats the view
# tests that scroll large schedules from a Release build (see below).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build/tests" -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON

# Many tests wait part of the time (for the X server, a socket, a timer): on
# two cores the run kept them only 78 % busy with one test per core, so CTest
# runs one test more than there are cores.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build/tests" --output-on-failure --parallel "$(( $(nproc) + 1 ))" "$@"

# Qt's own libraries carry no sanitizer: a use of freed memory inside them
# passes the run above and shows only as an occasional crash of an optimised
# build on a busy machine. The tests marked kx_repeat_in_release are built
# once more without sanitizers (in build/release-repeat, only their programs)
# and each runs 30 times, as many at once as there are cores: that catches a
# fault of one run in ten with 96% certainty. The second build does not fit
# the time CI has on two cores, so by default it comes only with a whole run
# on four cores or more; KX_RELEASE_REPEAT sets the number of runs (0: none).
if [ -z "${KX_RELEASE_REPEAT:-}" ]; then
    KX_RELEASE_REPEAT=0
    if [ $# -eq 0 ] && [ "$(nproc)" -ge 4 ]; then KX_RELEASE_REPEAT=30; fi
fi
if [ "$KX_RELEASE_REPEAT" -gt 0 ]; then
    "$root/scripts/build.sh" "$root/build/release-repeat" --target release_repeat \
        -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=ON -DKX_SANITIZE=OFF -DKX_RELEASE_REPEAT="$KX_RELEASE_REPEAT"
    ctest --test-dir "$root/build/release-repeat" --output-on-failure --parallel "$(nproc)" \
        -L release_repeat "$@"
fi
