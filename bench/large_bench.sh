#!/usr/bin/env bash
# The 51,200-byte file against a 16 MiB one opened with --large, side by side
# in one run: start-up time, bytes written for Right, Down and PgDn from the
# first byte and twice each from the middle (F5 50), peak resident set size, the
# instructions per key (key_instructions.sh), and searches without a match
# (search_bench). Both files hold the same bytes, offset mod 251.
# usage: bench/large_bench.sh [build directory] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${2:-15}
pemrod=$build/pemrod

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-large-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
for size in 51200 16777216; do
    python3 -c "import sys; n = int(sys.argv[1]); block = bytes(range(251)) * (n // 251 + 1)
open('S%d.BIN' % n, 'wb').write(block[:n])" "$size"
done
sync

# F5 50 lands on the last byte of a page, so the first Right after it turns
# the page across 0x800000 in the 16 MiB file, where every row label changes
# all its digits; the second press of each key shows the steady cost.
keys=right,down,pgdn,f5,5,0,enter,right,right,down,down,pgdn,pgdn
# run_once SIZE OPTION... : one session on the file. The keys change no
# byte, so the file is not copied afresh: writing 16 MiB just before each
# start would time the kernel's writeback beside the program.
run_once() {
    local size=$1
    shift
    rm -f pemrod.dat
    # The first screen is complete once its last offset label is out.
    python3 "$here/pty_bench.py" "0000F0" "$keys" "$pemrod" "$@" "S$size.BIN"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
# figure LINE NAME [NTH] : the NTH value called NAME in LINE (the first by default).
figure() { grep -o "$2=[0-9.]*" <<<"$1" | sed -n "${3:-1}p" | cut -d= -f2; }

# The sizes take turns, so a slow moment of the machine falls on both.
small_times=() large_times=() small_rss=() large_rss=()
for ((run = 0; run < runs; run++)); do
    small=$(run_once 51200)
    large=$(run_once 16777216 --large)
    small_times+=("$(figure "$small" startup_ms)")
    large_times+=("$(figure "$large" startup_ms)")
    small_rss+=("$(figure "$small" peak_rss_kb)")
    large_rss+=("$(figure "$large" peak_rss_kb)")
done

row() { awk -v name="$1" -v a="$2" -v b="$3" -v unit="$4" \
    'BEGIN { printf "%-26s %12s %12s %8s  %s\n", name, a, b, (a > 0 ? sprintf("%+.1f%%", (b - a) * 100 / a) : "-"), unit }'; }
printf '%-26s %12s %12s %8s\n' "" "51,200 B" "16 MiB" "change"
row "start-up (median of $runs)" "$(median "${small_times[@]}")" "$(median "${large_times[@]}")" ms
row "start-up bytes" "$(figure "$small" startup_bytes)" "$(figure "$large" startup_bytes)" bytes
for key in right down pgdn; do
    row "$key from offset 0" "$(figure "$small" "${key}_bytes" 1)" "$(figure "$large" "${key}_bytes" 1)" bytes
    for press in 2 3; do
        row "$key from 50%, press $((press - 1))" "$(figure "$small" "${key}_bytes" $press)" \
            "$(figure "$large" "${key}_bytes" $press)" bytes
    done
done
row "peak RSS (largest of $runs)" "$(printf '%s\n' "${small_rss[@]}" | sort -n | tail -1)" \
    "$(printf '%s\n' "${large_rss[@]}" | sort -n | tail -1)" KiB

if command -v valgrind >/dev/null; then
    declare -A counted
    while read -r size where key count; do
        [ "$where" = start-up ] && { counted[$size:start-up]=$key; continue; }
        counted[$size:$where:$key]=$count
    done < <(bash "$here/key_instructions.sh" "$build/edit_driver" 64 51200 16777216)
    row "start-up instructions" "${counted[51200:start-up]}" "${counted[16777216:start-up]}" "(driver)"
    for where in first middle; do
        for key in Right Down PgDn; do
            row "$key instructions, $where" "${counted[51200:$where:$key]}" "${counted[16777216:$where:$key]}" \
                "per press"
        done
    done
else
    echo "(valgrind is missing: no instruction counts)"
fi

echo
"$build/search_bench"
