#!/usr/bin/env bash
# Compares the viewer with Debian's hexedit on a 51,200-byte file, both on an
# 80x25 pseudo-terminal: time to the first complete screen, and bytes written
# to the terminal for one Right within a page, one Down and one PgDn.
# usage: bench/viewer_bench.sh [path/to/pemrod] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pemrod=$(realpath "${1:-build/pemrod}")
runs=${2:-7}

if ! command -v hexedit >/dev/null; then
    apt-get update -qq && apt-get install -y -qq hexedit >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c 51200 /dev/urandom >"$work/BENCH.BIN"
cd "$work"

# measure NAME MARKER COMMAND... : the median start-up over $runs runs, and the
# byte counts of the last run (they do not vary from run to run).
measure() {
    local name=$1 marker=$2
    shift 2
    local times=() line=""
    for ((run = 0; run < runs; run++)); do
        cp BENCH.BIN RUN.BIN
        line=$(python3 "$here/pty_bench.py" "$marker" right,down,pgdn "$@" RUN.BIN)
        times+=("$(sed 's/.*startup_ms=\([0-9.]*\).*/\1/' <<<"$line")")
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    echo "$name startup_median_ms=$median $line"
}

# Each program's first screen is complete once its last row is out: the row
# label of page row 15 here, the file name on the status line for hexedit.
ours=$(measure pemrod "0000F0" "$pemrod")
theirs=$(measure hexedit "RUN.BIN" hexedit)
echo "$ours"
echo "$theirs"

figure() { sed "s/.*$2=\([0-9.]*\).*/\1/" <<<"$1"; }
for field in startup_median_ms startup_bytes right_bytes down_bytes pgdn_bytes; do
    awk -v f="$field" -v a="$(figure "$ours" "$field")" -v b="$(figure "$theirs" "$field")" \
        'BEGIN { printf "%-18s pemrod %9s  hexedit %9s  ratio %.2f\n", f, a, b, (b > 0 ? a / b : 0) }'
done
echo "targets: right < 150 bytes, pgdn < 3000 bytes, start-up no slower than hexedit"
