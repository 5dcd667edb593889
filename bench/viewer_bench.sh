#!/usr/bin/env bash
# Compares the viewer with Debian's hexedit on a 51,200-byte file, both on an
# 80x25 pseudo-terminal: time to the first complete screen, and bytes written
# to the terminal for one Right within a page, one Down and one PgDn.
# usage: bench/viewer_bench.sh [path/to/pemrod] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pemrod=$(realpath "${1:-build/pemrod}")
runs=${2:-21}

if ! command -v hexedit >/dev/null; then
    apt-get update -qq && apt-get install -y -qq hexedit >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c 51200 /dev/urandom >"$work/BENCH.BIN"
cd "$work"

# One run of a program: its figures as key=value words.
run_once() {  # MARKER COMMAND...
    cp BENCH.BIN RUN.BIN
    rm -f pemrod.dat
    python3 "$here/pty_bench.py" "$1" right,down,pgdn "${@:2}" RUN.BIN
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
figure() { sed "s/.*$2=\([0-9.]*\).*/\1/" <<<"$1"; }

# The two programs take turns, so a slow moment of the machine falls on both.
# Each program's first screen is complete once its last row is out: the row
# label of page row 15 here, the file name on the status line for hexedit.
ours_times=() theirs_times=()
for ((run = 0; run < runs; run++)); do
    ours=$(run_once "0000F0" "$pemrod")
    theirs=$(run_once "RUN.BIN" hexedit)
    ours_times+=("$(figure "$ours" startup_ms)")
    theirs_times+=("$(figure "$theirs" startup_ms)")
done
# Byte counts do not vary from run to run: the last run's stand for all.
ours="startup_median_ms=$(median "${ours_times[@]}") $ours"
theirs="startup_median_ms=$(median "${theirs_times[@]}") $theirs"
echo "pemrod  $ours"
echo "hexedit $theirs"

for field in startup_median_ms startup_bytes right_bytes down_bytes pgdn_bytes; do
    awk -v f="$field" -v a="$(figure "$ours" "$field")" -v b="$(figure "$theirs" "$field")" \
        'BEGIN { printf "%-18s pemrod %9s  hexedit %9s  ratio %.2f\n", f, a, b, (b > 0 ? a / b : 0) }'
done
echo "targets: right < 150 bytes, pgdn < 3000 bytes, start-up no slower than hexedit"
