#!/usr/bin/env bash
# Edits bytes in both panes of the real program in tmux, then keeps the
# changes in one run and discards them in another, checking the file's bytes.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")

journal="$E2E_DIR/pemrod.dat"
journal_size() { if [ -e "$journal" ]; then stat -c %s "$journal"; else echo none; fi; }

start_on_counting_file() {
    printf '\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f' >"$E2E_DIR/DATA.BIN"
    original=$(file_hex "$E2E_DIR/DATA.BIN")
    e2e_start -- "$program" DATA.BIN
    wait_for_text "Filesize" 2
    wait_for_attr 12 5 2F
}

# Keep: a hexadecimal edit and a character edit stay in the file.
start_on_counting_file
send_keys Enter
wait_for_attr 12 5 4F
send_text "aB"
send_keys Enter
wait_for_attr 15 5 2F
expect_text 12 5 "ab"
expect_attr 12 5 1F
send_keys F1
wait_for_attr 64 4 1F
send_keys Enter
wait_for_attr 64 5 4F
send_text "Z"
wait_for_attr 65 5 2F
expect_text 64 5 "Z"
expect_eq "$(file_hex "$E2E_DIR/DATA.BIN" | cut -c1-8)" "ab 5a 02" "bytes after the edits"
expect_eq "$(journal_size)" 10 "journal after two edits"
send_keys Escape
wait_for_text "Save changes"
expect_attr 6 12 4F
send_text "y"
wait_for_text "Quit?"
expect_eq "$(journal_size)" 0 "journal after keep"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status after keep"
expect_eq "$(file_hex "$E2E_DIR/DATA.BIN")" "ab 5a 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f" "bytes kept"
expect_eq "$(journal_size)" none "journal after quitting"

# Discard: the bytes go back, on disk and on the page; the program stays.
start_on_counting_file
send_keys Enter
wait_for_attr 12 5 4F
send_text "7f"
send_keys Enter
wait_for_attr 15 5 2F
send_keys Enter
wait_for_attr 15 5 4F
send_text "c"
send_keys Enter
wait_for_attr 18 5 2F
expect_eq "$(file_hex "$E2E_DIR/DATA.BIN" | cut -c1-8)" "7f 0c 02" "bytes after the edits"
send_keys Escape
wait_for_text "Save changes"
send_text "n"
wait_for_text "Quit?"
expect_eq "$(file_hex "$E2E_DIR/DATA.BIN")" "$original" "bytes after discard"
expect_text 12 5 "00 01 02"
send_text "n"
wait_for_gone "Quit?"
expect_eq "$(journal_size)" 0 "journal after discard"
send_keys Escape
wait_for_text "Quit?"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status after discard"
expect_eq "$(file_hex "$E2E_DIR/DATA.BIN")" "$original" "bytes at the end"
expect_eq "$(journal_size)" none "journal after quitting"
e2e_pass
