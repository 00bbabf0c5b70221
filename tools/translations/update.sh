#!/usr/bin/env bash
# Brings the Japanese catalogues up to date with the texts the code passes
# through tr()/qsTr(), keeping every translation already made:
#   translations/LumivartaKep_ja.ts  every folder below except the control library
#   control/translations/QuilvaneControl_ja.ts  the control library
# New texts arrive with type="unfinished": translate them and drop the mark.
#
#   tools/translations/update.sh           updates the catalogues in place
#   tools/translations/update.sh --check   changes nothing; fails, listing them, while any
#                                          text lacks a finished translation (a CTest runs this)
# The lupdate program is $LUPDATE, else Qt 6's own.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
[ -x "$lupdate" ] || lupdate="$(command -v lupdate)"

check=0
[ "${1:-}" = "--check" ] && check=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# catalogue, then the source folders whose texts it holds
catalogues=(
    "translations/LumivartaKep_ja.ts|common schedule holiday settings calendar app playerlink"
    "control/translations/QuilvaneControl_ja.ts|control"
)

failed=0
for entry in "${catalogues[@]}"; do
    catalogue="${entry%%|*}"
    read -r -a folders <<<"${entry#*|}"
    sources=()
    for folder in "${folders[@]}"; do
        [ -d "$root/$folder" ] && sources+=("$folder")
    done
    target="$root/$catalogue"
    if ((check)); then
        target="$work/$(basename "$catalogue")"
        cp "$root/$catalogue" "$target"
    fi
    (cd "$root" && "$lupdate" -silent -locations none -no-obsolete -target-language ja_JP \
        "${sources[@]}" -ts "$target")
    if ((check)); then
        # Prints "context: source" for each unfinished message.
        unfinished="$(awk '
            /<name>/ { gsub(/.*<name>|<\/name>.*/, ""); context = $0 }
            /<source>/ { source = $0; gsub(/.*<source>|<\/source>.*/, "", source) }
            /type="unfinished"/ { print "  " context ": " source }' "$target")"
        if [ -n "$unfinished" ]; then
            echo "$catalogue: texts without a finished Japanese translation (run tools/translations/update.sh, translate them):"
            echo "$unfinished"
            failed=1
        fi
    fi
done

# Qt's own texts that the program shows; no lupdate run feeds this one.
if grep -q 'type="unfinished"' "$root/translations/app_ja.ts"; then
    echo "translations/app_ja.ts: unfinished entries"
    failed=1
fi

if ((check)); then
    ((failed)) && exit 1
    echo "every catalogue is finished"
fi
exit 0
