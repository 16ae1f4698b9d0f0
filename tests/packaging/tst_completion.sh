#!/usr/bin/env bash
# Tests the bash completion for fadewright-cli: what it offers for a command line, and that
# nothing typed on that line is ever run.
# Usage: tst_completion.sh <generated completion script>
set -uo pipefail
completion=$1
# shellcheck source=/dev/null
source "$completion" || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failures=0

# offers NAME EXPECTED WORD... : completes the last WORD of "fadewright-cli WORD..." and
# compares the offers, sorted and joined by spaces, with EXPECTED.
offers()
{
    local name=$1 expected=$2
    shift 2
    COMP_WORDS=(fadewright-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _fadewright_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$expected" ]]; then
        printf 'FAIL %s\n  expected: %s\n  got:      %s\n' "$name" "$expected" "$got"
        failures=$((failures + 1))
    else
        printf 'PASS %s\n' "$name"
    fi
}

allOptions=$(printf '%s\n' --animate --animation-name --aria-label --delta-e --frame-interval --frames --frames-as --blend --bold --color --continuous --end --face --format --help --hue --italic --list-presets --max-length --merge --no-quote \
    --obfuscated --pass-escapes --phase --plain-space --preset --size --start --strikethrough --underline --verbose --version --via -h -v | sort |
    tr '\n' ' ')
allOptions=${allOptions% }

offers "an option from its start" "--start --strikethrough" --st
offers "every option after a dash" "$allOptions" -
offers "options after a flag" "--end" --no-quote --e
offers "options after a text option's value" "--end" --face Arial --e
offers "colour names for --start" "navajowhite navy" --start na
offers "colour names for --via" "navajowhite navy" --via na
offers "every format" "ansi ansi16 ansi256 bbcode bedrock discord-ansi font irc irc99 json legacy-ampersand legacy-ampersand-codes legacy-codes legacy-hex legacy-section minimessage minimessage-gradient span template" --format ''
offers "formats from their start, one word" "--format=legacy-ampersand --format=legacy-ampersand-codes --format=legacy-codes --format=legacy-hex --format=legacy-section" --format=l
offers "every blend" "hsv linear minimessage oklab oklch steps" --blend ''
offers "every hue way" "longer shorter" --hue ''
offers "every colour choice" "always auto never" --color ''
offers "presets from their start" "pan pride" --preset p
offers "blends after other options" "oklab oklch" --merge --via red --blend o
offers "colour names for --end, in any case" "navajowhite navy" --end NA
offers "colour names after --start=, = breaking words" "navajowhite navy" --start = na
offers "colour names after --start=, one word" "--start=navajowhite --start=navy" --start=na
offers "no colour name matches" "" --start zz
offers "nothing for a hex colour" "" --start '#ff'
offers "nothing for the face" "" --face A
offers "nothing for the size" "" --size 3
offers "nothing for a length" "" --max-length 1
offers "nothing for a negative phase, though it starts with a dash" "" --phase -
offers "nothing for TEXT" "" hello
offers "nothing after --, even a dash" "" -- --st
offers "a glob is no pattern" "" --start 'n*'
offers "a glob is no pattern among options" "" '--*'

# Every colour name the CLI knows, offered for an empty colour.
COMP_WORDS=(fadewright-cli --start '')
COMP_CWORD=2
_fadewright_cli
if [[ ${#COMPREPLY[@]} -ne 147 ]]; then
    printf 'FAIL every colour name for an empty word: %d offered\n' "${#COMPREPLY[@]}"
    failures=$((failures + 1))
else
    printf 'PASS every colour name for an empty word\n'
fi

# Nothing typed is run: each word would create the marker file if it were evaluated.
# shellcheck disable=SC2016 # the words are meant to stay unexpanded
for typed in '$(touch marker)' '`touch marker`' '--$(touch marker)' '--start=$(touch marker)' \
    '$(touch marker)x' "'\$(touch marker)'"; do
    offers "nothing offered for: $typed" "" --start "$typed"
    offers "nothing offered for an option: $typed" "" "$typed"
    offers "nothing offered after: $typed" "" "$typed" ''
done
if [[ -e marker ]]; then
    printf 'FAIL a typed command was run\n'
    failures=$((failures + 1))
else
    printf 'PASS no typed command was run\n'
fi

[[ $failures -eq 0 ]]
