#!/bin/sh
# Fails when a text of the sources has no translation: lupdate brings a copy of each .ts file up
# to date with the sources, and every message of the copy must be translated.
# Usage: translations-uptodate.sh LUPDATE [-pluralonly] TS_FILE... -- SOURCE...
# (-pluralonly: the files hold only the texts with a count, as the English plural forms do.)
set -eu
lupdate=$1
shift
only=""
if [ "${1:-}" = -pluralonly ]; then
    only=-pluralonly
    shift
fi
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
tsFiles=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    cp "$1" "$copies/"
    tsFiles="$tsFiles $copies/$(basename "$1")"
    shift
done
shift
# shellcheck disable=SC2086 # one argument per file
"$lupdate" -silent $only -locations none -no-obsolete "$@" -ts $tsFiles
# shellcheck disable=SC2086
if grep -B2 'type="unfinished"' $tsFiles; then
    echo "FAIL: the texts above have no translation; run the update_translations target and" \
        "translate them"
    exit 1
fi
echo "every text translated"
