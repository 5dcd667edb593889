#!/usr/bin/env bash
# Typing mode, step undo and redo, and pastes onto the main screen, on the
# real program in tmux: what the title line, the page and the file show.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

start_on_counting_file() {
    python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(300)))" >DATA.BIN
    e2e_start -- "$program" "$@" DATA.BIN
    wait_for_text "Filesize" 2
    wait_for_attr 12 5 2F
}
first_bytes() { file_hex DATA.BIN | cut -c1-17; }

# paste TEXT : as a terminal pastes it, between brackets.
paste() {
    _e2e_tmux set-buffer -b e2e -- "$1"
    _e2e_tmux paste-buffer -p -d -b e2e -t "$E2E_TARGET"
}

# Typing: digits typed all at once, none dropped; the first
# of a pair waits in the editing colour; characters in the Ascii pane.
start_on_counting_file
send_keys IC
wait_for_text "Pemrod v1.0a  Typing" 1
expect_attr 48 1 4E
send_text "a1b2c"
wait_for_attr 18 5 4F
expect_text 18 5 "c "
expect_eq "$(first_bytes)" "a1 b2 02 03 04 05" "bytes typed in the Hexadecimal pane"
send_keys F1
wait_for_attr 64 4 1F
send_text "Hi"
wait_for_attr 67 5 2F
expect_text 63 5 "··Hi"
expect_eq "$(first_bytes)" "a1 b2 48 69 04 05" "bytes typed in the Ascii pane"

# Undo by steps: bytes typed one after another go back at once, the cursor
# on the first of them; redo; all undone, the quit prompt comes without the
# save prompt.
send_keys C-u
wait_for_text "000002 / 00000002" 2
expect_eq "$(first_bytes)" "a1 b2 02 03 04 05" "after one undo: the characters typed"
send_keys C-u
wait_for_text "000000 / 00000000" 2
expect_eq "$(first_bytes)" "00 01 02 03 04 05" "after two undos: the digits typed"
send_keys C-r
wait_for_text "a1 b2 02" 5
expect_eq "$(first_bytes)" "a1 b2 02 03 04 05" "after a redo"
send_keys C-u
wait_for_text "00 01 02" 5
expect_eq "$(first_bytes)" "00 01 02 03 04 05" "all undone"
expect_eq "$(stat -c %s pemrod.dat)" 0 "the journal with every change undone"
send_keys Escape
wait_for_gone "Typing" 1
send_keys Escape
wait_for_text "Quit?"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# Typing on the last byte writes it once; the digits after it write
# nothing; one undo takes the run back.
start_on_counting_file
send_keys End Left IC
wait_for_text "Typing" 1
send_text "11223344"
send_keys Escape
wait_for_gone "Typing" 1
wait_for_text "00012b / 00000299" 2
expect_eq "$(file_hex DATA.BIN | cut -c889-)" "28 29 11 22" "the file's last bytes"
send_keys C-u
wait_for_text "00012a / 00000298" 2
expect_eq "$(file_hex DATA.BIN | cut -c889-)" "28 29 2a 2b" "the run undone"
send_keys Escape
wait_for_text "Quit?"
send_text "y"
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# Pastes: hexadecimal pairs written from the cursor, the cursor after them;
# one refused whole; one undo takes a paste back.
# Only where the terminal marks pasted text.
if has_bracketed_paste; then
    start_on_counting_file
    paste "0xde 0xad be:ef"
    wait_for_text "000004 / 00000004" 2
    expect_text 12 5 "de ad be ef 04"
    expect_eq "$(first_bytes)" "de ad be ef 04 05" "after a paste"
    expect_eq "$(stat -c %s pemrod.dat)" 20 "the journal after a paste of four bytes"
    paste "12 3"
    paste "zz"
    press_until Right "000005 / 00000005" 2
    expect_eq "$(first_bytes)" "de ad be ef 04 05" "after refused pastes"
    send_keys C-u
    wait_for_text "000000 / 00000000" 2
    expect_eq "$(first_bytes)" "00 01 02 03 04 05" "the paste undone"
    send_keys F1
    wait_for_attr 64 4 1F
    paste "Pemrod"
    wait_for_text "000006 / 00000006" 2
    expect_text 63 5 "Pemrod"
    send_keys Escape
    wait_for_text "Save changes"
    send_text "n"
    wait_for_text "Quit?"
    send_text "y"
    wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"
    expect_eq "$(first_bytes)" "00 01 02 03 04 05" "discarded"
fi

# Pastes of C source and of xxd's dump, each written as its bytes; an
# array of decimals refused.
if has_bracketed_paste; then
    start_on_counting_file
    paste "{0x12, 0x34}"
    wait_for_text "000002 / 00000002" 2
    paste '"\x56\x78"'
    wait_for_text "000004 / 00000004" 2
    paste $'00000000: 9abc def0  ....\n00000004: 1122  ."\n'
    wait_for_text "00000a / 00000010" 2
    paste "{12, 34}"
    press_until Right "00000b / 00000011" 2
    expect_eq "$(file_hex DATA.BIN | cut -c1-29)" "12 34 56 78 9a bc de f0 11 22" "after the pastes"
    send_keys C-u
    wait_for_text "000004 / 00000004" 2
    expect_eq "$(file_hex DATA.BIN | cut -c1-29)" "12 34 56 78 04 05 06 07 08 09" "the dump undone"
    send_keys Escape
    wait_for_text "Save changes"
    send_text "n"
    wait_for_text "Quit?"
    send_text "y"
    wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"
fi

# At the size notice typed keys write nothing; back at full size, typing
# goes on.
start_on_counting_file
send_keys IC
wait_for_text "Typing" 1
resize_screen 70 20
wait_for_text "this terminal is 70x20" 1
send_text "77"
sleep 0.3  # keys that must not arrive: nothing to poll for
resize_screen 80 25
wait_for_text "Typing" 1
expect_eq "$(first_bytes)" "00 01 02 03 04 05" "keys typed at the size notice"
send_text "66"
wait_for_attr 15 5 2F
expect_eq "$(first_bytes)" "66 01 02 03 04 05" "typed after the notice"
send_keys Escape
wait_for_gone "Typing" 1
send_keys Escape
wait_for_text "Save changes"
send_text "n"
wait_for_text "Quit?"
send_text "y"
wait_for_exit

# Read-only: Ins, undo and a paste change nothing, and no journal is made.
start_on_counting_file -r
send_keys IC
send_text "41"
paste "41"
send_keys C-u C-r
press_until Right "000001 / 00000001" 2
expect_text 48 1 " Read-only "
expect_eq "$(first_bytes)" "00 01 02 03 04 05" "read-only bytes"
[ -e pemrod.dat ] && fail "a journal was made under -r"
send_keys Escape
wait_for_text "Quit?"
send_text "y"
wait_for_exit

e2e_pass
