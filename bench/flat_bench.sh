#!/usr/bin/env bash
# A change's cost against what was done before it, for two builds side by
# side: a typed byte, an Enter edit and a 64 KiB paste after journals of
# 1 KB, 1 MiB, 16 MiB and 100 MiB (fills of 200 to 20,971,520 bytes first),
# each the median wall time of RUNS, the bytes it read and, under callgrind,
# its instructions alone; the peak resident set of the whole run against a
# fresh run's; then a 16 MiB fill, its undo and redo and a 16 MiB copy; and
# a 1 GiB fill under --large against fill_floor, which reads, writes and
# syncs the same bytes and records with nothing else (after only).
# usage: bench/flat_bench.sh BEFORE_BUILD [AFTER_BUILD] [RUNS]
# On the disk the user edits on (BENCH_DIR, default here), never a tmpfs.
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "${2:-build}")
runs=${3:-5}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
work=$(mktemp -d "${BENCH_DIR:-$PWD}/pemrod-flat-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

sizes=(200 209715 3355443 20971520)  # records: journals of 1 KB, 1 MiB, 16 MiB, 100 MiB
head -c $((20971520 + 131072)) /dev/urandom >ORIGINAL.BIN

# One run of a build's flat_bench, under a command, on a fresh copy.
once() {
    local build=$1 records=$2 action=$3
    shift 3
    cp ORIGINAL.BIN BENCH.BIN
    rm -f pemrod.dat pemrod.dat.* callgrind.out
    "$@" "$build/flat_bench" BENCH.BIN "$records" "$action"
}

median_time() {
    for ((i = 0; i < runs; i++)); do once "$@" | awk '{ print $3 }'; done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

instructions() {
    once "$@" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=callgrind.out >/dev/null 2>&1
    # The stats were zeroed at the first mark: the totals are the change's.
    sed -n 's/^totals: *//p' callgrind.out
}

printf "%-7s %-6s %9s | %9s %9s | %11s %11s | %12s %12s | %9s %9s\n" action journal records \
    "us before" "us after" "read bef." "read after" "instr bef." "instr after" "peak bef." "peak after"
for action in typed enter paste; do
    for records in "${sizes[@]}"; do
        declare -A time read instr peak fresh
        for side in before after; do
            build=${!side}
            time[$side]=$(median_time "$build" "$records" "$action")
            read -r _ _ _ read[$side] fresh[$side] peak[$side] _ < <(once "$build" "$records" "$action")
            instr[$side]=$(instructions "$build" "$records" "$action")
        done
        printf "%-7s %6s %9d | %9d %9d | %11d %11d | %12d %12d | %9s %9s\n" "$action" \
            "$(numfmt --to=iec $((records * 5)))" "$records" "${time[before]}" "${time[after]}" \
            "${read[before]}" "${read[after]}" "${instr[before]}" "${instr[after]}" \
            "${peak[before]}K" "${peak[after]}K"
    done
done
echo
for side in before after; do
    build=${!side}
    read -r _ _ us _ fresh peak _ < <(once "$build" 16777216 steps)
    echo "$side: 16 MiB fill, undo, redo, 16 MiB copy: fresh ${fresh} KiB, peak ${peak} KiB," \
        "$((peak - fresh)) KiB more, $us us"
done
echo
rm -f ORIGINAL.BIN BENCH.BIN
head -c $((1024 * 1024 * 1024)) /dev/zero | tr '\0' '\1' >LARGE.BIN
# Taking turns, twice, so that neither always finds the disk as the other left it.
for turn in 1 2; do
    cp LARGE.BIN FILL.BIN
    cp LARGE.BIN FLOOR.BIN
    rm -f pemrod.dat floor.dat
    sync
    floor=$("$after/fill_floor" FLOOR.BIN floor.dat)
    floor_size=$(stat -c %s floor.dat)
    rm -f floor.dat
    sync
    read -r _ _ us _ fresh peak journal < <("$after/flat_bench" FILL.BIN 0 fill)
    echo "1 GiB fill, turn $turn: $us us, floor $floor us" \
        "($(awk -v a="$us" -v b="$floor" 'BEGIN { printf "%.2f", a / b }') x), journal $journal bytes" \
        "(floor's $floor_size), peak ${peak} KiB (fresh ${fresh} KiB)"
    cmp -s FILL.BIN FLOOR.BIN || echo "the two fills differ"
    rm -f pemrod.dat
done
