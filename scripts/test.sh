#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them headless with CTest. Extra arguments go to ctest (for example
# -R kxdatainfo). A whole run on four cores or more then repeats the view
# tests that scroll large schedules from a Release build (see below).
#
# KX_BUILD_TYPE=Release (or RelWithDebInfo, MinSizeRel) builds and runs the
# whole suite that way instead, without sanitizers, as users and packagers
# build the program, in a tree of its own (build/tests-release, ...) so that
# the sanitizer tree stays as it is. The default, Debug, is the sanitizer
# build CI runs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_type="${KX_BUILD_TYPE:-Debug}"
case "$build_type" in
Debug | Release | RelWithDebInfo | MinSizeRel) ;;
*)
    echo "KX_BUILD_TYPE must be Debug, Release, RelWithDebInfo or MinSizeRel, not \"$build_type\"" >&2
    exit 2
    ;;
esac

# Qt's own libraries carry no sanitizer: a use of freed memory inside them
# passes the sanitizer run and shows only as an occasional crash of an
# optimised build on a busy machine. The tests marked kx_repeat_in_release
# therefore run 30 times each, as many at once as there are cores, from a
# tree without sanitizers: that catches a fault of one run in ten with 96%
# certainty. Beside the sanitizer tree that takes a second build (in
# build/release-repeat, only their programs), which does not fit the time CI
# has on two cores, so by default it comes only with a whole run on four
# cores or more; KX_RELEASE_REPEAT sets the number of runs (0: none). A
# suite built without sanitizers is already such a tree: its copies are
# registered there and run after the suite, with no second build.
if [ -z "${KX_RELEASE_REPEAT:-}" ]; then
    KX_RELEASE_REPEAT=0
    if [ $# -eq 0 ] && [ "$(nproc)" -ge 4 ]; then KX_RELEASE_REPEAT=30; fi
fi

"$root/scripts/deps.sh"
if [ "$build_type" = Debug ]; then
    build_dir="$root/build/tests"
    "$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON
else
    build_dir="$root/build/tests-${build_type,,}"
    "$root/scripts/build.sh" "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" -DKX_SANITIZE=OFF \
        -DKX_BUILD_TESTS=ON -DKX_RELEASE_REPEAT="$KX_RELEASE_REPEAT"
fi

# Many tests wait part of the time (for the X server, a socket, a timer): on
# two cores the run kept them only 78 % busy with one test per core, so CTest
# runs one test more than there are cores.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(( $(nproc) + 1 ))" -LE release_repeat "$@"

if [ "$KX_RELEASE_REPEAT" -gt 0 ]; then
    repeat_dir="$build_dir"
    if [ "$build_type" = Debug ]; then
        repeat_dir="$root/build/release-repeat"
        "$root/scripts/build.sh" "$repeat_dir" --target release_repeat \
            -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=ON -DKX_SANITIZE=OFF -DKX_RELEASE_REPEAT="$KX_RELEASE_REPEAT"
    fi
    ctest --test-dir "$repeat_dir" --output-on-failure --parallel "$(nproc)" -L release_repeat "$@"
fi
