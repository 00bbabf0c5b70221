#!/usr/bin/env bash
# Builds the application and starts it. Arguments are passed to the program.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build/app" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_BUILD_TESTS=OFF

program="$root/build/app/app/LumivartaScheduler"
if [ ! -x "$program" ]; then
    echo "Everything is built; the application shell is not part of the build yet, so there is nothing to start."
    exit 0
fi
exec "$program" "$@"
