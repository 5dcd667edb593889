#!/usr/bin/env bash
# Two builds of Pemrod side by side in one run, on a 51,200-byte file and an
# 80x25 pseudo-terminal: bytes written at start-up and per Right, Down and
# PgDn (on xterm-256color, which has rep, and tmux-256color, which has not),
# each beside its floor (bench/screen_floor.py); instructions for start-up
# and quit, per Right and per PgDn (callgrind); the peak resident set; the
# time from the Enter that starts a search with no match to its answer.
# usage: bench/viewer_bench.sh BEFORE AFTER [runs]
#   BEFORE, AFTER: two pemrod binaries (say, main's build and this one's)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
before=$(realpath "$1")
after=$(realpath "$2")
runs=${3:-11}
command -v valgrind >/dev/null || { echo "valgrind is needed for the instruction counts" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c 51200 /dev/urandom >"$work/BENCH.BIN"
cd "$work"

# drive ARGS... : one run of drive.py on a fresh copy of the file.
drive() {
    cp BENCH.BIN RUN.BIN
    rm -f pemrod.dat
    python3 "$here/drive.py" "$@" RUN.BIN
}
figure() { sed -n "s/.*\b$2=\([-0-9.]*\).*/\1/p" <<<"$1"; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# instructions PROGRAM KEY COUNT : callgrind's total for start-up, COUNT
# presses of KEY and quitting through the prompt.
instructions() {
    drive --quiet 0.6 --keys "$2" --repeat "$3" --quit -- \
        valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$1" >/dev/null
    sed -n 's/^summary: *//p; s/^totals: *//p' "$work/cg.out" | head -n 1
}

declare -A result
for side in before after; do
    program=${!side}
    for term in xterm-256color tmux-256color; do
        rm -rf "dump-$side-$term" && mkdir "dump-$side-$term"
        line=$(drive --term "$term" --dump "dump-$side-$term" --keys right,down,pgdn -- "$program")
        floors=$(python3 "$here/screen_floor.py" "$term" "dump-$side-$term" startup right down pgdn)
        for step in startup right down pgdn; do
            result[$side,$term,$step]=$(figure "$line" "${step}_bytes")
            result[$side,$term,$step,floor]=$(figure "$floors" "${step}_floor")
        done
    done
    line=$(drive --search -- "$program")
    result[$side,peak]=$(figure "$line" peak_kib)
    zero=$(instructions "$program" right 0)
    right=$(instructions "$program" right 10)
    pgdn=$(instructions "$program" pgdn 10)
    result[$side,start]=$zero
    result[$side,right_i]=$(((right - zero) / 10))
    result[$side,pgdn_i]=$(((pgdn - zero) / 10))
done

# Times: the two builds take turns, so a slow moment of the machine falls on both.
start_before=() start_after=() search_before=() search_after=()
for ((run = 0; run < runs; run++)); do
    for side in before after; do
        line=$(drive --search -- "${!side}")
        eval "start_$side+=(\"$(figure "$line" startup_ms)\")"
        eval "search_$side+=(\"$(figure "$line" search_ms)\")"
    done
done

row() { printf '%-44s %12s %12s %12s   %s\n' "$@"; }
row "figure (51,200-byte file, 80x25)" before after floor target
for term in xterm-256color tmux-256color; do
    for step in startup right down pgdn; do
        row "bytes, $step, $term" "${result[before,$term,$step]}" "${result[after,$term,$step]}" \
            "${result[after,$term,$step,floor]}" "$(case $term,$step in
                xterm-256color,startup) echo "< 3,900" ;;
                *,right | *,down | *,pgdn) echo "<= 1.1 x floor" ;;
                *) echo "-" ;;
            esac)"
    done
done
row "instructions, start-up and quit" "${result[before,start]}" "${result[after,start]}" - "< 1,200,000"
row "instructions per Right" "${result[before,right_i]}" "${result[after,right_i]}" - "< 15,000"
row "instructions per PgDn" "${result[before,pgdn_i]}" "${result[after,pgdn_i]}" - "< 400,000"
row "peak RSS (VmHWM), KiB" "${result[before,peak]}" "${result[after,peak]}" - "< 2,114"
row "search with no match, key to answer, ms" "$(median "${search_before[@]}")" "$(median "${search_after[@]}")" \
    - "< 1"
row "start-up to the first screen, ms (median)" "$(median "${start_before[@]}")" "$(median "${start_after[@]}")" - "-"
