#!/usr/bin/env bash
# Regenerates the Japanese territory and language names of the catalogue
# translations/LumivartaKep_ja.ts from ICU (needs libicu-dev). Run by hand
# when the name tables change; the result is committed. Other contexts of
# the catalogue are kept: lconvert lets the later input win per message.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
catalogue="$root/translations/LumivartaKep_ja.ts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$here" -B "$work/build" >/dev/null
cmake --build "$work/build" >/dev/null
"$work/build/kx_localenames" > "$work/names_ja.ts"

lconvert=/usr/lib/qt6/bin/lconvert
command -v "$lconvert" >/dev/null || lconvert=lconvert
inputs=()
[ -f "$catalogue" ] && inputs+=(-i "$catalogue")
"$lconvert" "${inputs[@]}" -i "$work/names_ja.ts" -target-language ja_JP -o "$catalogue"
echo "updated $catalogue"
