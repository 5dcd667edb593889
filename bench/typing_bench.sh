#!/usr/bin/env bash
# Typing mode, a paste and today's edit side by side: system calls and time
# per byte written, on the scripted driver over a real file system, the
# figures of a run with N bytes less those of a run with none, divided by N.
#   typed   Ins, then two hexadecimal digits per byte
#   edit    Enter, two digits and Enter per byte, as before typing mode
#   paste   one paste of 4,096 bytes as hexadecimal pairs
#   before  the edit again, on another build's edit_driver (BEFORE), if given
# Calls are counted with strace -c (the writes, and the syncs of data alone
# or whole, of the files and of the journal's directory); time is the median wall time of the runs, syncs and all,
# the kinds taking turns so that the disk's moods fall on all alike.
# usage: bench/typing_bench.sh [path/to/edit_driver] [bytes] [runs] [BEFORE]
set -euo pipefail
driver=$(realpath "${1:-build/edit_driver}")
bytes=${2:-256}
runs=${3:-11}
before=${4:+$(realpath "$4")}
paste_bytes=4096
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 2; }

# On the disk the user edits on, never a tmpfs, or the syncs cost nothing.
work=$(mktemp -d "${BENCH_DIR:-$PWD}/pemrod-typing-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
head -c 65536 /dev/urandom >ORIGINAL.BIN

digits() {
    python3 -c "import sys; print(''.join('%02x' % (i * 7 % 256) for i in range(int(sys.argv[1]))))" "$1"
}
edit_keys=()
for pair in $(digits "$bytes" | fold -w2); do edit_keys+=(Enter "=$pair" Enter); done
kinds=(none typed edit paste)
[ -n "$before" ] && kinds+=(none_before before)

# The driver and the keys of a kind, into use and keys.
choose() {
    use=$driver
    case $1 in
    none) keys=() ;;
    typed) keys=(Ins "=$(digits "$bytes")") ;;
    edit) keys=("${edit_keys[@]}") ;;
    paste) keys=("+$(digits "$paste_bytes")") ;;
    none_before) use=$before keys=() ;;
    before) use=$before keys=("${edit_keys[@]}") ;;
    esac
}

# The session ends at the keys' end; the file is put back for the next run.
run_driver() {
    cp ORIGINAL.BIN BENCH.BIN
    rm -f pemrod.dat
    "$@" "$use" BENCH.BIN ${keys[@]+"${keys[@]}"} >/dev/null 2>&1 || true
}

declare -A writes syncs times
for kind in "${kinds[@]}"; do
    choose "$kind"
    run_driver strace -f -qq -c -o calls.txt -e trace=pwrite64,fdatasync,fsync
    read -r writes[$kind] syncs[$kind] < <(awk '$NF == "pwrite64" { w = $4 } $NF == "fdatasync" || $NF == "fsync" { s += $4 }
        END { print w + 0, s + 0 }' calls.txt)
done
for ((i = 0; i < runs; i++)); do
    for kind in "${kinds[@]}"; do
        choose "$kind"
        start=$(date +%s%N)
        run_driver
        end=$(date +%s%N)
        times[$kind]+="$(((end - start) / 1000)) "
    done
done
median() { printf '%s\n' $1 | sort -n | sed -n "$(((runs + 1) / 2))p"; }

report() {
    local kind=$1 base=$2 count=$3
    local w=$((writes[$kind] - writes[$base])) s=$((syncs[$kind] - syncs[$base]))
    local t=$(($(median "${times[$kind]}") - $(median "${times[$base]}")))
    awk -v n="$kind" -v c="$count" -v w="$w" -v s="$s" -v t="$t" \
        'BEGIN { printf "%-6s %5d bytes: %d writes, %d syncs, %d us in all; per byte %.4f writes, %.4f syncs, %.1f us\n",
                 n, c, w, s, t, w / c, s / c, t / c }'
}
report typed none "$bytes"
report edit none "$bytes"
report paste none "$paste_bytes"
[ -n "$before" ] && report before none_before "$bytes"
exit 0
