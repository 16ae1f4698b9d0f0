#!/usr/bin/env bash
# Times fadewright-cli beside the C terminal rainbow tool in 24-bit colour, on one line of
# 1,000,000 characters and on 100,000 lines of 80, run after run in turn (A B A B ...), both
# writing to /dev/null: the median CPU seconds (user + system) of each, B/A (how many times A's
# CPU time B takes) taken pair by pair, and each one's peak memory. Then ansi256 beside ansi
# (24-bit), which must be no slower. It builds nothing: give it the peer's binary, built outside
# the repository.
# Usage: bench/cli-vs-lolcat.sh PEER [fadewright-cli] [runs]
set -euo pipefail
if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 PEER-BINARY [fadewright-cli] [runs]" >&2
    exit 2
fi
peer=$(realpath "$1")
cli=$(realpath "${2:-build/cli/fadewright-cli}")
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

line() { yes 'The quick brown fox jumps over the lazy dog. ' | tr -d '\n' | head -c "$1" || true; echo; }
line 1000000 >"$work/line1m.txt"
yes 'The quick brown fox jumps over the lazy dog. The quick brown fox jumps over th' |
    head -n 100000 >"$work/lines80.txt" || true

# CPU seconds (user + system) and peak KiB of one run of a shell command.
measure() {
    /usr/bin/time -f '%U %S %M' -o "$work/time" sh -c "$1" >/dev/null 2>&1
    awk '{printf "%.4f %d\n", $1 + $2, $3}' "$work/time"
}
median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# pair NAME 'COMMAND A' 'COMMAND B': medians of A's and B's CPU, of B/A pair by pair, and peaks.
pair() {
    local i a b ca cb ratios=() as=() bs=() pa=0 pb=0 ma mb
    for ((i = 0; i < runs; i++)); do
        read -r ca ma < <(measure "$2")
        read -r cb mb < <(measure "$3")
        as+=("$ca")
        bs+=("$cb")
        ratios+=("$(awk -v a="$ca" -v b="$cb" 'BEGIN {print (a > 0 ? b / a : 0)}')")
        ((ma > pa)) && pa=$ma
        ((mb > pb)) && pb=$mb
    done
    printf '%-40s %9.3f s %9.3f s %8.1fx %8d KiB %8d KiB\n' "$1" \
        "$(printf '%s\n' "${as[@]}" | median)" "$(printf '%s\n' "${bs[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" "$pa" "$pb"
}

printf '%-40s %11s %11s %9s %12s %12s\n' case 'A cpu' 'B cpu' 'B/A' 'A peak' 'B peak'
for input in line1m lines80; do
    pair "$input: fadewright-cli ansi vs peer -b" \
        "exec $cli --format ansi --color always <$work/$input.txt >/dev/null" \
        "exec $peer -b -f <$work/$input.txt >/dev/null"
    pair "$input: ansi256 vs ansi" \
        "exec $cli --format ansi256 --color always <$work/$input.txt >/dev/null" \
        "exec $cli --format ansi --color always <$work/$input.txt >/dev/null"
done
