#!/usr/bin/env bash
# Times fadewright-cli as a whole process beside a plain copy (cat) of as many bytes as it
# writes, run after run in turn, both into a pipe that is read to the end; prints the median wall
# times and their ratio; start-up alone, and the long line read back from its own MiniMessage. Then
# the peak memory of a 100 MB line and of a million short lines, and
# of the 100 MB line under length limits and passed through.
# Usage: bench/cli-vs-copy.sh [fadewright-cli] [runs]
set -euo pipefail
cli=$(realpath "${1:-build/cli/fadewright-cli}")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line of 1,000,000 and one of 100,000,000 characters; a million lines of 10.
line() { yes 'The quick brown fox jumps over the lazy dog. ' | tr -d '\n' | head -c "$1" || true; echo; }
line 1000000 >"$work/line1m.txt"
line 100000000 >"$work/line100m.txt"
yes 'The quick ' | head -n 1000000 >"$work/short1m.txt" || true

# Wall seconds of one run of a shell command whose output goes down a pipe to wc.
seconds() {
    local start end
    start=$(date +%s%N)
    sh -c "$1" | wc -c >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN {printf "%.4f\n", ns / 1e9}'
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# compare NAME 'COMMAND A' 'COMMAND B': A and B in turn, medians and A/B.
compare() {
    local a=() b=() i
    for ((i = 0; i < runs; i++)); do
        a+=("$(seconds "$2")")
        b+=("$(seconds "$3")")
    done
    local ma mb
    ma=$(printf '%s\n' "${a[@]}" | median)
    mb=$(printf '%s\n' "${b[@]}" | median)
    printf '%-44s %8.3f s %8.3f s %6.2fx\n' "$1" "$ma" "$mb" "$(awk -v a="$ma" -v b="$mb" 'BEGIN {print a / b}')"
}

printf '%-44s %10s %10s %7s\n' case A B A/B
for input in line1m short1m; do
    "$cli" <"$work/$input.txt" >"$work/$input.out"
    compare "$input: font/steps vs cat of its output" "exec $cli <$work/$input.txt" \
        "exec cat $work/$input.out"
    for options in '--format span' '--format bbcode' '--format ansi --color always' \
        '--format ansi256 --color always' '--format ansi16 --color always' '--format minimessage' \
        '--format legacy-hex' '--format legacy-section' '--format legacy-ampersand' \
        '--format minimessage-gradient' \
        '--format json' '--blend linear' '--blend oklab' '--blend oklch' '--blend hsv' \
        '--blend minimessage' '--blend oklab --via lime --via white' \
        '--blend linear --via lime@20% --via white@90%' '--merge --plain-space --format json'; do
        compare "$input: $options vs font/steps" "exec $cli $options <$work/$input.txt" \
            "exec $cli <$work/$input.txt"
    done
done

# Start-up alone, and the long line's own MiniMessage read back, re-fit and written as legacy-hex.
"$cli" --version >"$work/version.out"
compare "start-up: --version vs cat of its output" "exec $cli --version" "exec cat $work/version.out"
"$cli" --format minimessage <"$work/line1m.txt" >"$work/line1m.mm"
"$cli" --from minimessage --format legacy-hex <"$work/line1m.mm" >"$work/line1m.back"
compare "line1m: --from minimessage --format legacy-hex vs cat of its output" \
    "exec $cli --from minimessage --format legacy-hex <$work/line1m.mm" "exec cat $work/line1m.back"
# The same line down a pipe, which gives no size ahead: held as it comes.
compare "line1m piped: --from minimessage --format legacy-hex vs cat | cat" \
    "cat $work/line1m.mm | $cli --from minimessage --format legacy-hex" \
    "cat $work/line1m.mm | cat"

echo
# The tool keeps about one line in memory whatever it is asked: a limit the text alone exceeds,
# one it fits in one colour, one it fits whole, and the terminal text passed through uncoloured.
for run in "$cli <$work/line100m.txt" "cat $work/line100m.txt | $cli" \
    "$cli <$work/short1m.txt" "cat $work/short1m.txt | $cli" \
    "$cli --format legacy-hex --max-length 1000 <$work/line100m.txt" \
    "$cli --format legacy-hex --max-length 100000100 <$work/line100m.txt" \
    "$cli --format legacy-hex --max-length 10000000000 <$work/line100m.txt" \
    "$cli --format ansi <$work/line100m.txt"; do
    # A line too long for its limit ends the tool with status 1, as it should.
    peak=$(/usr/bin/time -f %M sh -c "exec 2>/dev/null; $run >/dev/null; exit 0" 2>&1 | tail -1)
    printf 'peak memory %-68s %8d KiB %5.2fx the line\n' "${run//$work\//}" "$peak" \
        "$(awk -v kib="$peak" 'BEGIN {print kib * 1024 / 100000001}')"
done
