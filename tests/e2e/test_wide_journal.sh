#!/usr/bin/env bash
# A file past 2 GiB has its journal in pemrod64.dat, of 9-byte records (the
# offset in 8 bytes, least significant first, then the old byte), and never
# a pemrod.dat: an edit, its record and its discard on the screen; then a
# kill at each write and sync of edits past 2 GiB, after which
# pemrod --undo FILE finds pemrod64.dat and gives the file back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
driver="$(dirname "$program")/edit_driver"
cd "$E2E_DIR" || exit 1

size=$((3 << 30))
tail_of() { od -An -v -tx1 -j $((size - 4)) "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
make_target() {
    rm -f BIG.BIN
    truncate -s "$size" BIG.BIN
    printf 'WXYZ' | dd of=BIG.BIN bs=1 seek=$((size - 4)) conv=notrunc status=none
}
make_target

e2e_start -- "$program" --large BIG.BIN
wait_for_text "BIG.BIN" 2
send_keys End
wait_for_text "Offset bfffffff / 3221225471" 2
send_keys Enter
wait_for_attr 57 20 4F
send_text "41"
send_keys Enter
wait_for_attr 57 20 2F
expect_eq "$(tail_of BIG.BIN)" "57 58 59 41" "the file's last bytes after the edit"
expect_eq "$(file_hex pemrod64.dat)" "ff ff ff bf 00 00 00 00 5a" "the record"
[ -e pemrod.dat ] && fail "a pemrod.dat beside pemrod64.dat"
send_keys Escape
wait_for_text "Save changes"
send_text "n"
wait_for_text "Quit?"
expect_eq "$(tail_of BIG.BIN)" "57 58 59 5a" "the file's last bytes after the discard"
expect_text 57 20 "5a"
send_text "y"
exited_with 0 "quitting"
[ -e pemrod64.dat ] && fail "pemrod64.dat left behind"

# A pemrod64.dat an earlier run left is kept as pemrod64.dat.1, and --undo
# puts its record back.
printf 'A' | dd of=BIG.BIN bs=1 seek=$((size - 1)) conv=notrunc status=none
printf '\xff\xff\xff\xbf\x00\x00\x00\x00Z' >pemrod64.dat
e2e_start -- "$program" --large BIG.BIN
wait_for_text "Earlier changes kept"
wait_for_text "pemrod64.dat held 1 change left by an earlier run of Pemrod."
wait_for_text "They are kept as pemrod64.dat.1; this run has a new pemrod64.dat."
send_keys Enter
wait_for_gone "Earlier changes kept"
quit
"$program" --undo BIG.BIN pemrod64.dat.1 >undo.txt 2>&1 || fail "--undo of the kept journal: $(cat undo.txt)"
expect_eq "$(tail_of BIG.BIN)" "57 58 59 5a" "the last bytes after --undo of the kept journal"
[ -e pemrod64.dat.1 ] && fail "pemrod64.dat.1 left after --undo"

if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here; the kill points are left out"
    e2e_pass
fi
# Two edits at the end, one of them twice, and one at 2 GiB itself.
keys=(End Enter =41 Enter Left Enter =42 Enter Left Enter =43 Enter Home F1 Enter =q Enter)
kill_points=0
for call in pwrite64 fdatasync; do
    for ((n = 1; ; n++)); do
        make_target
        rm -f pemrod64.dat pemrod.dat
        { strace -f -qq -o /dev/null -P "$E2E_DIR/BIG.BIN" -P "$E2E_DIR/pemrod64.dat" -P pemrod64.dat \
            -e trace="$call" -e inject="$call":signal=SIGKILL:when="$n" \
            "$driver" BIG.BIN "${keys[@]}" >screen.txt; } 2>/dev/null
        status=$?
        [ "$status" -eq 137 ] || break
        kill_points=$((kill_points + 1))
        [ -e pemrod.dat ] && fail "$call #$n: a pemrod.dat"
        if [ -s pemrod64.dat ]; then
            "$program" --undo BIG.BIN >undo.txt 2>&1 || fail "$call #$n: --undo failed: $(cat undo.txt)"
            grep -q "from pemrod64.dat" undo.txt || fail "$call #$n: --undo said $(cat undo.txt)"
        fi
        expect_eq "$(tail_of BIG.BIN)" "57 58 59 5a" "$call #$n: the last bytes after --undo"
        expect_eq "$(stat -c %s BIG.BIN)" "$size" "$call #$n: the size"
    done
    expect_eq "$status" 3 "$call: the session without a kill"
done
[ "$kill_points" -ge 6 ] || fail "only $kill_points kill points were reached"
echo "$kill_points kill points"
e2e_pass
