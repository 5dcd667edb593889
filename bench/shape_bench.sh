#!/usr/bin/env bash
# One build at 80x25 and at 200x60 side by side in one run, on a 51,200-byte
# file: bytes written per Right, Down and PgDn (xterm-256color and
# tmux-256color) and instructions per Right (callgrind), with the ratios the
# larger page may take: Right and Down within 1.1x of 80x25's, PgDn within
# 1.1x of 80x25's times the ratio of byte cells shown, instructions per
# Right at most 1.2x.
# usage: bench/shape_bench.sh PEMROD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
command -v valgrind >/dev/null || { echo "valgrind is needed for the instruction counts" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c 51200 /dev/urandom >"$work/BENCH.BIN"
cd "$work"

# The first page's last row label at each size: 16 rows of 16 bytes, and
# 51 rows of 40.
declare -A marker=([80x25]=0000F0 [200x60]=0007D0)
declare -A cells=([80x25]=256 [200x60]=2040)

drive() {
    cp BENCH.BIN RUN.BIN
    rm -f pemrod.dat
    python3 "$here/drive.py" "$@" RUN.BIN
}
figure() { sed -n "s/.*\b$2=\([-0-9.]*\).*/\1/p" <<<"$1"; }
instructions() {
    drive --size "$2" --marker "${marker[$2]}" --quiet 0.6 --keys right --repeat "$3" --quit -- \
        valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$1" >/dev/null
    sed -n 's/^summary: *//p; s/^totals: *//p' "$work/cg.out" | head -n 1
}

declare -A result
for size in 80x25 200x60; do
    for term in xterm-256color tmux-256color; do
        line=$(drive --size "$size" --marker "${marker[$size]}" --term "$term" --keys right,down,pgdn -- "$program")
        for step in startup right down pgdn; do
            result[$size,$term,$step]=$(figure "$line" "${step}_bytes")
        done
    done
    zero=$(instructions "$program" "$size" 0)
    right=$(instructions "$program" "$size" 10)
    result[$size,right_i]=$(((right - zero) / 10))
done

ratio() { python3 -c "print('%.2f' % ($1 / $2))"; }
row() { printf '%-36s %10s %10s %8s   %s\n' "$@"; }
row "figure (51,200-byte file)" 80x25 200x60 ratio target
for term in xterm-256color tmux-256color; do
    for step in startup right down pgdn; do
        small=${result[80x25,$term,$step]} large=${result[200x60,$term,$step]}
        case $step in
            right | down) target="<= 1.10" ;;
            pgdn) target="<= $(python3 -c "print('%.2f' % (1.1 * ${cells[200x60]} / ${cells[80x25]}))")" ;;
            *) target="-" ;;
        esac
        row "bytes, $step, $term" "$small" "$large" "$(ratio "$large" "$small")" "$target"
    done
done
row "instructions per Right" "${result[80x25,right_i]}" "${result[200x60,right_i]}" \
    "$(ratio "${result[200x60,right_i]}" "${result[80x25,right_i]}")" "<= 1.20"
