#!/usr/bin/env bash
# Next difference over 1 GiB in the page cache beside cmp, side by side in
# one run: two files of 1 GiB alike but for their last byte, once of random
# bytes and once sparse (holes read as zeros), and the same pair alike
# throughout (no difference: the whole file is passed). compare_bench times
# the scan Ctrl+N runs; cmp is timed by the shell, the best of five.
# usage: bench/compare_bench.sh [build directory]
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
size=1073741824

head -c "$size" /dev/urandom >R1.BIN
cp R1.BIN R2.BIN
printf '\377' | dd of=R2.BIN bs=1 seek=$((size - 1)) conv=notrunc status=none
cp R1.BIN R3.BIN
truncate -s "$size" S1.BIN S2.BIN S3.BIN
printf 'x' | dd of=S2.BIN bs=1 seek=$((size - 1)) conv=notrunc status=none
cat R1.BIN R2.BIN R3.BIN S1.BIN S2.BIN S3.BIN >/dev/null

# best_cmp A B : the least ms of five runs of cmp on the pair.
best_cmp() {
    local best=
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s%N)
        cmp "$1" "$2" >/dev/null || true
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

printf '%-34s %12s %10s %10s %9s %8s\n' "pair (1 GiB each)" "found at" "pemrod ms" "GB/s" "cmp ms" "ratio"
for pair in "random, last byte differs:R1.BIN:R2.BIN" "random, alike:R1.BIN:R3.BIN" \
    "sparse, last byte differs:S1.BIN:S2.BIN" "sparse, alike:S1.BIN:S3.BIN"; do
    IFS=: read -r name a b <<<"$pair"
    line=$("$build/compare_bench" "$a" "$b")
    offset=$(grep -o 'offset=[-0-9]*' <<<"$line" | cut -d= -f2)
    ms=$(grep -o 'best_ms=[0-9.]*' <<<"$line" | cut -d= -f2)
    rate=$(grep -o 'gb_per_s=[0-9.]*' <<<"$line" | cut -d= -f2)
    cmp_ms=$(best_cmp "$a" "$b")
    ratio=$(python3 -c "print(f'{$cmp_ms / max($ms, 0.1):.1f}x')")
    printf '%-34s %12s %10s %10s %9s %8s\n' "$name" "$offset" "$ms" "$rate" "$cmp_ms" "$ratio"
done
