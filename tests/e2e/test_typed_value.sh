#!/usr/bin/env bash
# A value typed into the values window: Tab picks a line, Ctrl+E opens a
# field on it, and the number typed lands at the cursor in that line's type
# and byte order, one Ctrl+U taking it back; a value out of range, or any
# under -r, is refused in the window. And the title line's notices end at
# the first key that does something else.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"
bytes_at() { od -An -v -tx1 -j "$1" -N "$2" "$E2E_DIR/DATA.BIN" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# tab_to N : N Tabs.
tab_to() {
    local i
    for ((i = 0; i < $1; ++i)); do send_keys Tab; done
}

e2e_start -- "$program" DATA.BIN
wait_for_attr 12 5 2F

# Unsigned 32, little-endian: the ninth line Tab picks, on row 13.
send_keys F9
wait_for_text "Values" 6
tab_to 9
wait_for_text "►" 13
send_keys C-e
wait_for_text "ENTER write" 19
send_text "123456"
wait_for_text "123456" 13
send_keys Enter
wait_for_text "ENTER continue" 19
wait_for_text "123456            1088553216" 13
expect_eq "$(bytes_at 0 5)" "40 e2 01 00 04" "the bytes of 123456, little-endian"
wait_for_text "40 e2 01 00 04" 5
expect_text 3 2 "Offset 000000"

# Out of range: refused on the window's edge, nothing written.
send_keys C-e
wait_for_text "ENTER write" 19
send_text "4294967296"
send_keys Enter
wait_for_text "Out of range for Unsigned 32" 19
send_keys Escape
wait_for_text "ENTER continue" 19
expect_eq "$(bytes_at 0 5)" "40 e2 01 00 04" "the bytes after a refused value"

# One Ctrl+U closes the window and takes the four bytes back.
send_keys C-u
wait_for_gone "Values" 6
wait_for_text "00 01 02 03 04" 5
expect_eq "$(bytes_at 0 5)" "00 01 02 03 04" "the bytes after one undo"

# The notices: Selected while selecting, Copied after a copy, each gone at
# the first key that does something else.
send_keys C-Space
wait_for_text "Selected 1 byte" 1
send_keys Right
wait_for_text "Selected 2 bytes" 1
send_keys F1
wait_for_gone "Selected" 1
send_keys Right
wait_for_text "Selected 3 bytes" 1
send_keys C-k
wait_for_text "Copied 3 bytes" 1
send_keys F8
wait_for_text "Goto offset" 10
send_text "40"
send_keys Enter
wait_for_text "Offset 000040" 2
wait_for_gone "Copied" 1
expect_text 1 1 "                                  Pemrod v1.0a"

# Every change undone: nothing to save.
send_keys Escape
wait_for_text "Quit?"
send_text "y"
exited_with 0 "quitting"

# Under -r the field never opens: the window says why.
e2e_start -- "$program" -r DATA.BIN
wait_for_attr 12 5 2F
send_keys F9
wait_for_text "Values" 6
send_keys Tab
wait_for_text "►" 8
send_keys C-e
wait_for_text "Read-only: nothing is written" 19
send_keys Enter
wait_for_gone "Values" 6
send_keys Escape
wait_for_text "Quit?"
send_text "y"
exited_with 0 "quitting the read-only run"
expect_eq "$(bytes_at 0 5)" "00 01 02 03 04" "the bytes after the read-only run"
e2e_pass
