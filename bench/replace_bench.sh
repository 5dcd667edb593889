#!/usr/bin/env bash
# A replace of every match against the same matches replaced one at a time,
# side by side in one run: 10,000 matches of 41 42 in a 16 MiB file, on the
# scripted driver over a real file system (never a tmpfs, where syncs cost
# nothing). Syncs and writes are counted with strace -c; time is the median
# wall time of the runs without strace, the two kinds taking turns.
#   all   Ctrl+] from the first match, counted, asked, written in batches
#   one   Ctrl+\ on each match, then F3 to the next
# usage: bench/replace_bench.sh [path/to/edit_driver] [matches] [runs]
set -euo pipefail
driver=$(realpath "${1:-build/edit_driver}")
matches=${2:-10000}
runs=${3:-5}
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 2; }

work=$(mktemp -d "${BENCH_DIR:-$PWD}/pemrod-replace-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 - "$matches" <<'PY'
import sys
matches = int(sys.argv[1])
size = 16 * 1024 * 1024
b = bytearray(size)
step = (size - 16) // matches
for i in range(matches):
    b[16 + i * step:18 + i * step] = b'AB'
open('ORIGINAL.BIN', 'wb').write(b)
PY

find_first=(F2 Enter =4142 Enter Enter)
all_keys=("${find_first[@]}" CtrlBracket =5a5a Enter =y Enter)
one_keys=("${find_first[@]}")
for ((i = 0; i < matches; i++)); do one_keys+=(CtrlBackslash =5a5a Enter F3 Enter); done

run_kind() {
    cp ORIGINAL.BIN TARGET.BIN
    rm -f pemrod.dat
    if [ "$1" = all ]; then keys=("${all_keys[@]}"); else keys=("${one_keys[@]}"); fi
    "${@:2}" "$driver" TARGET.BIN "${keys[@]}" >/dev/null || [ $? -eq 3 ]
    local replaced
    replaced=$(python3 -c 'print(open("TARGET.BIN", "rb").read().count(b"ZZ"))')
    [ "$replaced" -eq "$matches" ] || { echo "$1: $replaced of $matches replaced" >&2; exit 1; }
}

calls() {
    run_kind "$1" strace -f -qq -c -o calls.txt -e trace=fsync,fdatasync,pwrite64
    awk '$NF == "fsync" || $NF == "fdatasync" { syncs += $4 } $NF == "pwrite64" { writes = $4 }
         END { printf "%d %d", syncs, writes }' calls.txt
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
declare -A times
for ((r = 0; r < runs; r++)); do
    for kind in all one; do
        start=$(date +%s%N)
        run_kind "$kind" env
        times[$kind]+="$(( ($(date +%s%N) - start) / 1000000 )) "
    done
done

printf '%-5s %10s %10s %12s\n' kind syncs writes "median ms"
for kind in all one; do
    read -r syncs writes <<<"$(calls "$kind")"
    printf '%-5s %10d %10d %12d\n' "$kind" "$syncs" "$writes" "$(tr ' ' '\n' <<<"${times[$kind]}" | grep . | median)"
done
