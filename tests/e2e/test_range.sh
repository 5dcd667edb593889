#!/usr/bin/env bash
# A range on the real program: the selection in its colour with its length
# on the title line, a copy that reaches tmux's clipboard by OSC 52 where it
# is taken and nothing where it is not, a paste, a fill and the values window.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")

python3 -c 'import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(600)))' >"$E2E_DIR/DATA.BIN"

clipboard() { _e2e_tmux show-buffer 2>/dev/null; }
# bytes_at OFFSET COUNT : the file's bytes there, as file_hex gives them.
bytes_at() { od -An -v -tx1 -j "$1" -N "$2" "$E2E_DIR/RANGE.BIN" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

start_on_data() {
    cp "$E2E_DIR/DATA.BIN" "$E2E_DIR/RANGE.BIN"
    e2e_start "$@" -- "$program" RANGE.BIN
    wait_for_attr 12 5 2F
}

# Marks byte 0 and selects bytes 0 to 17, then copies them.
select_and_copy() {
    send_keys C-Space
    wait_for_text "Selected 1 byte" 1
    send_keys Right
    wait_for_text "Selected 2 bytes" 1
    expect_attr 12 5 3F
    expect_attr 63 5 3F
    expect_attr 15 5 2F
    send_keys Down
    wait_for_text "Selected 18 bytes" 1
    expect_attr 18 5 3F
    expect_attr 12 6 3F
    expect_attr 15 6 2F
    expect_attr 18 6 1F
    send_keys C-k
    wait_for_text "Copied 18 bytes" 1
    wait_for_attr 12 5 1F
}

_e2e_tmux -f "$E2E_DIR/.tmux.conf" start-server
_e2e_tmux set -s set-clipboard on
start_on_data
select_and_copy
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "000102030405060708090a0b0c0d0e0f1011" clipboard ||
    fail "tmux's clipboard holds \"$(clipboard)\""

# The copy pasted at 0x120: PgDn from the cursor on 0x11, Down, Left.
send_keys PgDn
wait_for_text "000111" 2
send_keys Down
wait_for_text "000121" 2
send_keys Left
wait_for_text "000120" 2
send_keys C-y
wait_for_text "000132" 2
expect_eq "$(bytes_at 288 18)" "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11" "the bytes pasted at 0x120"
expect_text 12 7 "00"

# A fill of bytes 0x132 to 0x134 with the pattern ab cd.
send_keys C-Space
wait_for_text "Selected 1 byte" 1
send_keys Right
wait_for_text "Selected 2 bytes" 1
send_keys Right
wait_for_text "Selected 3 bytes" 1
send_keys C-f
wait_for_text "Hex Fill" 10
type_into_field 12 12 "ab"
type_into_field 15 12 "cd"
send_keys Enter
wait_for_gone "Hex Fill" 10
# The fill ends the selection, and the copy's notice ended at the paste.
wait_for_gone "Selected 3 bytes" 1
expect_text 1 1 "                                  Pemrod v1.0a"
expect_eq "$(bytes_at 306 4)" "ab cd ab 35" "the bytes filled"
expect_text 18 8 "ab cd ab 35"

# The values window at the cursor (0x134, now ab), and on 0x135 after Right.
send_keys F9
wait_for_text "Values" 6
wait_for_text "10101011" 7
send_keys Right
wait_for_text "00110101" 7
send_keys Escape
wait_for_gone "Values" 6
expect_attr 27 8 2F

send_keys Escape
wait_for_text "Save changes"
send_text "y"
wait_for_text "Quit?"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# tmux without set-clipboard: the copy is kept and nothing else changes.
_e2e_tmux set -s set-clipboard off
_e2e_tmux delete-buffer 2>/dev/null
start_on_data
select_and_copy
expect_eq "$(clipboard)" "" "tmux's clipboard with set-clipboard off"
expect_text 1 1 " Copied 18 bytes                  Pemrod v1.0a"
# Quit before the next start: one killed with its session may still hold
# the file's lock when the next one opens it.
send_keys Escape
wait_for_text "Quit?"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# A terminal whose description names no OSC 52, outside tmux as far as
# the program can tell: the sequence is never sent.
_e2e_tmux set -s set-clipboard on
start_on_data -t linux -e TMUX=
select_and_copy
expect_eq "$(clipboard)" "" "tmux's clipboard under TERM=linux"
send_keys Escape
wait_for_text "Quit?"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"
e2e_pass
