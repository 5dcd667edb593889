#!/usr/bin/env bash
# Instructions the viewer spends per Right, Down, PgDn, edit and byte typed
# in typing mode, counted by
# callgrind on the scripted driver: a run with N presses less a run with none,
# divided by N, from the first byte, from the middle of the file (F5 50) and
# from near its end (End, then 65 pages up).
# Also the instructions of the run with none: start-up, first screen and exit.
# Each size is measured with the same bytes (offset mod 251, so no two pages
# are alike), one after the other; past 16 MiB the file is sparse, those
# bytes only in the megabyte at its start, middle and end. Figures do not
# vary from run to run, so one run each is enough.
# usage: bench/key_instructions.sh [path/to/edit_driver] [presses] [size...]
# sizes default to 51200 and 16777216; prints "size where key instructions".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
driver=$(realpath "${1:-build/edit_driver}")
presses=${2:-64}
sizes=("${@:3}")
[ ${#sizes[@]} -eq 0 ] && sizes=(51200 16777216)
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-keys-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Total instructions of one driver run with the given keys.
instructions() {
    rm -f pemrod.dat callgrind.out
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$driver" BENCH.BIN "$@" \
        >/dev/null 2>&1 || true
    sed -n 's/^summary: *//p' callgrind.out
}

for size in "${sizes[@]}"; do
    python3 "$here/make_bench_file.py" BENCH.BIN "$size"
    start=$(instructions)
    echo "$size start-up $start"
    near_end=(End)
    for ((i = 0; i < 65; i++)); do near_end+=(PgUp); done
    for where in first middle end; do
        lead=()
        [ $where = middle ] && lead=(F5 =50 Enter)
        [ $where = end ] && lead=("${near_end[@]}")
        base=$(instructions ${lead[@]+"${lead[@]}"})
        for key in Right Down PgDn; do
            keys=()
            for ((i = 0; i < presses; i++)); do keys+=("$key"); done
            total=$(instructions ${lead[@]+"${lead[@]}"} "${keys[@]}")
            echo "$size $where $key $(((total - base) / presses))"
        done
    done
    # An edit is Enter, two digits and Enter; the cursor moves on after each.
    keys=()
    for ((i = 0; i < presses; i++)); do keys+=(Enter =41 Enter); done
    total=$(instructions "${keys[@]}")
    echo "$size first edit $(((total - start) / presses))"
    # A byte typed in typing mode is two digits; Ins alone is the base.
    base=$(instructions Ins)
    total=$(instructions Ins "=$(printf '41%.0s' $(seq "$presses"))")
    echo "$size first typed $(((total - base) / presses))"
done
rm -f BENCH.BIN
