#!/usr/bin/env bash
# Runs one share of a test program's functions, so that a long program runs
# as several CTest tests that a loaded machine finishes well inside their
# timeout and that CTest can run side by side.
#   run-test-part.sh [--rows] [--only f1,f2,...] <share> <shares> <command> [arguments...]
# The program lists its functions itself (Qt Test and Qt Quick Test answer
# -functions), so a function added later lands in a share without anyone
# naming it. With --rows the units dealt out are the data rows of a Qt Test
# program's functions (-datatags), for a program whose time is in the rows
# of one function. --only keeps the units of the named functions. Share
# <share> (1-based) runs every <shares>th unit from the <share>th on, in the
# program's order, given to the command as its last arguments.
set -euo pipefail

rows=false
only=""
while (($#)); do
    case "$1" in
        --rows) rows=true; shift ;;
        --only) only=",$2,"; shift 2 ;;
        *) break ;;
    esac
done
share="$1"
shares="$2"
shift 2

if $rows; then
    listing="$("$@" -datatags 2>&1)"
else
    # Qt Quick Test lists on the error stream.
    listing="$("$@" -functions 2>&1)"
fi || {
    echo "run-test-part: '$*' could not list its tests" >&2
    exit 1
}

units=()
while IFS= read -r line; do
    if $rows; then
        # "Class function" or "Class function tag with spaces".
        [[ "$line" =~ ^[A-Za-z_][A-Za-z0-9_]*\ ([A-Za-z_][A-Za-z0-9_]*)(\ (.*))?$ ]] || continue
        function="${BASH_REMATCH[1]}"
        unit="$function${BASH_REMATCH[3]:+:${BASH_REMATCH[3]}}"
    else
        # "name()" from Qt Test, "Case::name()" from Qt Quick Test.
        [[ "$line" =~ ^([A-Za-z_][A-Za-z0-9_:]*)\(\)$ ]] || continue
        function="${BASH_REMATCH[1]##*::}"
        unit="${BASH_REMATCH[1]}"
    fi
    if [ -z "$only" ] || [[ "$only" == *",$function,"* ]]; then
        units+=("$unit")
    fi
done <<<"$listing"

mine=()
for index in "${!units[@]}"; do
    if ((index % shares == share - 1)); then
        mine+=("${units[$index]}")
    fi
done
if ((${#mine[@]} == 0)); then
    echo "run-test-part: share $share of $shares of '$*' holds nothing (${#units[@]} in all)" >&2
    exit 1
fi
exec "$@" "${mine[@]}"
