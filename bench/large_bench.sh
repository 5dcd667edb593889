#!/usr/bin/env bash
# --large from 16 MiB to 1 TiB, side by side in one run: start-up time, bytes
# written for the first screen and for Right, Down and PgDn, peak resident
# set size, the instructions per key (key_instructions.sh), a search without
# a match over 1 GiB in the page cache beside grep -c -F on the same file, and
# the time from Enter to the answer of a search without a match in files of
# 1,000 and 51,200 bytes. Given a second build (main before a change), its
# 16 MiB figures stand in the first column. Files past 16 MiB are sparse
# (make_bench_file.py).
# usage: bench/large_bench.sh [build directory] [runs] [build directory before]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${2:-15}
before=${3:+$(realpath "$3")}

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-large-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
sizes=(16777216 1073741824 1099511627776)
for size in "${sizes[@]}"; do python3 "$here/make_bench_file.py" "S$size.BIN" "$size"; done
sync

# F5 50 lands on the last byte of a page; the second press of each key
# after it shows the steady cost.
keys=right,down,pgdn,f5,5,0,enter,right,right,down,down,pgdn,pgdn
# run_once PROGRAM SIZE : one session. The keys change no byte, so the file
# is not made afresh.
run_once() {
    rm -f pemrod.dat pemrod64.dat
    # The first screen comes in one write; the legend is in it as written,
    # where a row label may come with its zeros as a repeat.
    python3 "$here/pty_bench.py" "Quit" "$keys" "$1" --large "S$2.BIN"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
largest() { printf '%s\n' "$@" | sort -n | tail -1; }
# figure LINE NAME [NTH] : the NTH value called NAME in LINE (the first by default).
figure() { grep -o "$2=[0-9.]*" <<<"$1" | sed -n "${3:-1}p" | cut -d= -f2; }

# The columns: the build before on 16 MiB, if given, then each size.
columns=()
[ -n "$before" ] && columns+=("before:16777216")
for size in "${sizes[@]}"; do columns+=("after:$size"); done
declare -A times rss last
# The columns take turns, so a slow moment of the machine falls on all.
for ((run = 0; run < runs; run++)); do
    for column in "${columns[@]}"; do
        side=${column%%:*} size=${column#*:}
        program=$build/pemrod
        [ "$side" = before ] && program=$before/pemrod
        line=$(run_once "$program" "$size")
        times[$column]+=" $(figure "$line" startup_ms)"
        rss[$column]+=" $(figure "$line" peak_rss_kb)"
        last[$column]=$line
    done
done

heading() { printf '%-28s' "$1"; for column in "${columns[@]}"; do printf ' %14s' "$column"; done; echo; }
row() {
    local name=$1
    shift
    printf '%-28s' "$name"
    for value in "$@"; do printf ' %14s' "$value"; done
    echo
}
heading ""
values=()
for column in "${columns[@]}"; do values+=("$(median ${times[$column]})"); done
row "start-up ms (median of $runs)" "${values[@]}"
values=()
for column in "${columns[@]}"; do values+=("$(largest ${rss[$column]})"); done
row "peak RSS KiB (largest)" "${values[@]}"
for name in startup_bytes:1 right_bytes:1 down_bytes:1 pgdn_bytes:1 right_bytes:3 pgdn_bytes:3; do
    values=()
    for column in "${columns[@]}"; do values+=("$(figure "${last[$column]}" "${name%%:*}" "${name#*:}")"); done
    row "${name%%:*}, press ${name#*:}" "${values[@]}"
done

if command -v valgrind >/dev/null; then
    declare -A counted
    count() {
        while read -r size where key number; do
            [ "$where" = start-up ] && { counted[$1:$size:start-up]=$key; continue; }
            counted[$1:$size:$where:$key]=$number
        done < <(bash "$here/key_instructions.sh" "$2" 64 "${@:3}")
    }
    [ -n "$before" ] && count before "$before/edit_driver" 16777216
    count after "$build/edit_driver" "${sizes[@]}"
    for what in start-up first:Right first:PgDn end:Right end:PgDn middle:Right middle:PgDn; do
        values=()
        for column in "${columns[@]}"; do values+=("${counted[${column%%:*}:${column#*:}:$what]}"); done
        row "instructions, $what" "${values[@]}"
    done
else
    echo "(valgrind is missing: no instruction counts)"
fi

echo
# 1 GiB of bytes that are not a hole, read once so the page cache holds it.
head -c $((1 << 30)) /dev/urandom >G.BIN
cat G.BIN >/dev/null
"$build/search_bench" G.BIN "Pemrod no match"
best=""
for ((i = 0; i < 5; i++)); do
    start=$(date +%s%N)
    grep -c -F "Pemrod no match" G.BIN >/dev/null || true
    spent=$((($(date +%s%N) - start) / 1000))
    [ -z "$best" ] || [ "$spent" -lt "$best" ] && best=$spent
done
echo "grep -c -F on the same file: $((best / 1000)).$((best % 1000 / 100)) ms (best of 5)"
rm -f G.BIN

echo
# Enter to "Nothing found" in a random file: the scan itself is microseconds.
head -c 1000 /dev/urandom >K1.BIN
head -c 51200 /dev/urandom >K51.BIN
small=() large=()
for ((run = 0; run < runs; run++)); do
    for file in K1 K51; do
        cp "$file.BIN" RUN.BIN
        rm -f pemrod.dat
        value=$(python3 "$here/drive.py" --search -- "$build/pemrod" RUN.BIN | grep -o 'search_ms=[0-9.]*' | cut -d= -f2)
        if [ "$file" = K1 ]; then small+=("$value"); else large+=("$value"); fi
    done
done
echo "search without a match, Enter to answer, median of $runs: 1,000 bytes $(median "${small[@]}") ms," \
    "51,200 bytes $(median "${large[@]}") ms"
"$build/search_bench"
