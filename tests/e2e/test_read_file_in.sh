#!/usr/bin/env bash
# Ctrl+T on the real program: a file's bytes read in over the bytes at the
# cursor and taken back by one undo, and every file that must not be read
# in refused whole: one running past the end, an empty one, a FIFO, a
# device, the file itself, its journal; under -r the key only beeps.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")

python3 -c 'import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(600)))' >"$E2E_DIR/DATA.BIN"
cd "$E2E_DIR" || exit 1
printf 'WXYZ' >IN.BIN
: >EMPTY.BIN
mkfifo pipe

open_read_in() {
    send_keys C-t
    wait_for_text "Read a file in" 9
}
type_name() {
    type_into_field 11 13 "$1"
    send_keys Enter
}

cp DATA.BIN EDIT.BIN
e2e_start -- "$program" EDIT.BIN
wait_for_attr 12 5 2F
send_keys Down
wait_for_attr 12 6 2F
open_read_in
wait_for_text "Over the bytes from 000010 on, 584 to the end" 11
type_name IN.BIN
wait_for_gone "Read a file in" 9
wait_for_text "57 58 59 5a 14" 6
expect_eq "$(od -An -v -tx1 -j 16 -N 5 EDIT.BIN | tr -s ' \n' ' ')" " 57 58 59 5a 14 " "the bytes read in"
expect_eq "$(stat -c %s EDIT.BIN)" 600 "the length"
expect_attr 12 6 2F
send_keys C-u
wait_for_text "10 11 12 13 14" 6
cmp -s DATA.BIN EDIT.BIN || fail "one undo did not take the read-in back"

# At the last byte only one byte is left: four are refused whole.
send_keys End
wait_for_text "000257" 2
open_read_in
wait_for_text "1 to the end" 11
for refused in "IN.BIN:File runs past the end" "EMPTY.BIN:File is empty" "pipe:Not a regular file" \
    "/dev/null:Not a regular file" "EDIT.BIN:That is the file being edited" \
    "pemrod.dat:That is an undo journal" "NONE.BIN:File not found"; do
    type_name "${refused%%:*}"
    wait_for_text "${refused#*:}" 15
done
send_keys Escape
wait_for_gone "Read a file in" 9
cmp -s DATA.BIN EDIT.BIN || fail "a refused read-in changed the file"
send_keys Escape
wait_for_text "Do you really want to quit" 12
send_text y
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# Read-only: Ctrl+T opens nothing, and the next key moves the cursor.
e2e_start -- "$program" -r EDIT.BIN
wait_for_attr 12 5 2F
send_keys C-t Right
wait_for_attr 15 5 2F
screen | grep -q "Read a file in" && fail "Ctrl+T opened its window under -r"
cmp -s DATA.BIN EDIT.BIN || fail "the read-only run changed the file"
e2e_pass
