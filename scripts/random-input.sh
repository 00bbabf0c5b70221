#!/usr/bin/env bash
# Random but plausible real input to the program for a while, on a virtual
# display of its own: what the test tst_kxrandominput does in CI with a few
# fixed seeds for a short time.
#   scripts/random-input.sh <seed> [minutes (15)] [actions (no limit)]
# It drives the optimised program that scripts/run.sh builds (KX_RANDOM_PROGRAM
# names another, such as build/tests/bin/LumivartaScheduler with the
# sanitizers). The run prints the seed and each action as it sends it; the
# same seed sends the same actions again, and <actions> stops a replay at
# the action that failed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seed="${1:?usage: random-input.sh <seed> [minutes] [actions]}"
minutes="${2:-15}"
actions="${3:-0}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build/app" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_BUILD_TESTS=OFF
"$root/scripts/build.sh" "$root/build/tests" --target tst_kxrandominput \
    -DCMAKE_BUILD_TYPE=Debug -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON
test_program="$(find "$root/build/tests" -type f -name tst_kxrandominput -perm -u+x | head -n 1)"

# The test's own leaks are not what this looks for; its time limit is the
# run's length and the end's saving, quitting and checking.
export KX_RANDOM_PROGRAM="${KX_RANDOM_PROGRAM:-$root/build/app/bin/LumivartaScheduler}"
export KX_RANDOM_SEED="$seed" KX_RANDOM_MINUTES="$minutes" KX_RANDOM_ACTIONS="$actions"
export QT_QPA_PLATFORM=xcb LP_NUM_THREADS=2 ASAN_OPTIONS=detect_leaks=0 QTEST_DISABLE_STACK_DUMP=1
export QTEST_FUNCTION_TIMEOUT=$(( (minutes + 15) * 60000 ))
# Each action is a line of the test's log: a long run writes more of them
# than Qt Test's 2,000 before it would stop printing.
exec "$root/tests/support/run-on-xvfb.sh" "$test_program" -maxwarnings 0
