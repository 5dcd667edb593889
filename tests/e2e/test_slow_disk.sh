#!/usr/bin/env bash
# On a disk made slow (strace holds every sync for a second): keys typed one by
# one while an edit waits on the disk all count, in turn; the title line says
# "Writing ..." while it waits and no longer once it is done; ESC n y typed
# during a slow edit is ESC, n and y, so the run quits having discarded; keys
# that waited with one that opens an error window do not close it.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(600)))" >DATA.BIN
cp DATA.BIN ORIGINAL.BIN

if ! command -v strace >/dev/null ||
    ! strace -qq -o /dev/null --seccomp-bpf -f -e trace=fsync,fdatasync true 2>/dev/null; then
    echo "SKIP: strace cannot hold up a sync here"
    exit 0
fi

expect_position() {  # OFFSET: the header's two offset fields
    wait_for_text "$(printf '%06x / %08d' "$1" "$1")" 2
}
# The program is stopped in strace, in the middle of a sync. Read with the
# shell's own read, so that a poll on a loaded machine stays quick.
held_up() {
    local pid comm state
    read -r pid comm state _ <"/proc/$pemrod/stat" 2>/dev/null && [ "$state" = t ]
}
wait_held_up() { _e2e_poll "$E2E_TIMEOUT" held_up || fail "no sync was held up"; }
# edit OFFSET HEX : Enter, two digits and Enter on the byte at the cursor,
# on the first row of the page.
edit() {
    send_keys Enter
    wait_for_attr $((12 + 3 * $1)) 5 4F
    send_text "$2"
    send_keys Enter
}

e2e_start -- strace -qq -f --seccomp-bpf -o /dev/null -e trace=fsync,fdatasync \
    -e inject=fsync,fdatasync:delay_exit=1000000 "$program" DATA.BIN
expect_position 0
pemrod=$(program_pid)
edit 0 41
wait_held_up
# Three Rights, each its own write, while the edit waits on the disk.
send_keys Right
send_keys Right
send_keys Right
wait_for_text " Writing ... " 1
expect_attr 3 1 4E
wait_for_gone "Writing" 1
expect_position 4
expect_text 2 1 "             "
expect_attr 3 1 2F
expect_eq "$(file_hex DATA.BIN | cut -c1-5)" "41 01" "the edited byte"

# F3 before any search opens an error window; the Enter typed with it,
# in one write while the edit waits, is dropped, the Right after it only
# beeps, and the next Enter closes it.
edit 4 42
wait_held_up
send_keys F3 Enter
wait_for_text "You can't repeat a search unless you search first!"
send_keys Right
send_keys Enter
wait_for_gone "You can't repeat a search"
expect_position 5
expect_eq "$(file_hex DATA.BIN | cut -c1-14)" "41 01 02 03 42" "the second edited byte"

# ESC n y typed while the third edit waits: the changes are discarded
# (slowly too) and the run ends.
edit 5 43
wait_held_up
send_keys Escape
send_keys n
send_keys y
wait_for_exit 30 || fail "ESC n y did not quit"
expect_eq "$E2E_STATUS" 0 "exit status"
cmp -s DATA.BIN ORIGINAL.BIN || fail "the changes were not discarded: $(file_hex DATA.BIN | cut -c1-20)"
[ -e pemrod.dat ] && fail "pemrod.dat left behind"
e2e_pass
