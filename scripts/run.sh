#!/usr/bin/env bash
# Builds the application and starts it. Arguments are passed to the program:
# schedule files to open, and "-lc <locale>" (or "--locale") for another
# language, e.g. scripts/run.sh -lc ja_JP.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build/app" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_BUILD_TESTS=OFF

exec "$root/build/app/bin/LumivartaScheduler" "$@"
