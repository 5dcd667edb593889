#!/usr/bin/env bash
# Keys typed in one go are all taken: ten Rights in one write move ten
# bytes, a pattern sent as quick separate writes keeps every letter, two
# PgDn in one write both run however slow the page reads. Keys pressed
# while a page read is held up (by strace) count too, in turn.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cd "$E2E_DIR" || exit 1
head -c 600 /dev/zero >ZEROS.BIN

expect_position() {  # OFFSET: the header's two offset fields
    wait_for_text "$(printf '%06x / %08d' "$1" "$1")" 2
}

e2e_start -- python3 "$here/quick_writes.py" GLIBC "$program" ZEROS.BIN
expect_position 0
send_keys Right Right Right Right Right Right Right Right Right Right
expect_position 10
send_keys F2
wait_for_text "Search Settings" 6
send_keys F2
wait_for_gone "F2  ( ) Ascii"
send_keys Enter
wait_for_text "Ascii Search" 10
# Each letter its own write, one right after the other.
send_keys C-]
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "GLIBC" screen_text 29 12 5 || fail "the field does not show GLIBC"
send_keys Escape
wait_for_gone "Ascii Search"
send_keys Escape
wait_for_text "Do you really want to quit (y/n) ?"
send_keys y
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

if ! command -v strace >/dev/null || ! strace -qq -o /dev/null --seccomp-bpf -f -e trace=pread64 true 2>/dev/null; then
    echo "SKIP: strace cannot hold up a read here"
    exit 0
fi
# Every read of the file waits a second, the program stopped in strace.
e2e_start -- strace -qq -f --seccomp-bpf -o /dev/null -e trace=pread64 -e inject=pread64:delay_enter=1000000 \
    "$program" ZEROS.BIN
expect_position 0
# Sent together, the second PgDn came with the first: both run.
send_keys PgDn PgDn
expect_position 512
# Pressed while the page is read, two more PgUp count: the three go back
# to the first page.
# The program's state is read with the shell's own read, so that a poll
# on a loaded machine stays quick.
pemrod=$(program_pid)
held_up() {
    local pid comm state
    read -r pid comm state _ <"/proc/$pemrod/stat" 2>/dev/null && [ "$state" = t ]
}
send_keys PgUp
_e2e_poll "$E2E_TIMEOUT" held_up || fail "the page read was not held up"
send_keys PgUp PgUp
send_keys Right
expect_position 1
e2e_pass
