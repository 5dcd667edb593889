#!/usr/bin/env bash
# The viewer in a real terminal: the first screen, the movement keys changing
# the header and the cells, and a clean way out through the quit prompt.
source "$(dirname "$0")/lib.sh"
program=$1

# 600 bytes, each page different: byte i is (i mod 256) xor (0x55 x page).
make_file() {
    local i byte
    for ((i = 0; i < 600; i++)); do
        byte=$(((i % 256) ^ ((i / 256 * 0x55) & 0xFF)))
        printf "\\$(printf '%03o' "$byte")"
    done >"$1"
}
make_file "$E2E_DIR/VIEW.BIN"
before=$(file_hex "$E2E_DIR/VIEW.BIN")

expect_position() {  # OFFSET: the header's two offset fields
    wait_for_text "$(printf '%06x / %08d' "$1" "$1")" 2
}

# The hexadecimal cell of page row r, column c and its colours.
expect_cell() {  # ROW COL HEX COLOURS
    expect_text $((12 + 3 * $2)) $((5 + $1)) "$3"
    expect_colour $((12 + 3 * $2)) $((5 + $1)) "$4"
}

cursor="15/2"  # white on green
plain="15/4"   # white on blue

# A shell around the program stays after it, to tell its exit status and
# whether the terminal's modes came back as they were.
e2e_start -- sh -c 'modes=$(stty -g); "$0" VIEW.BIN; status=$?
    [ "$(stty -g)" = "$modes" ] && echo "modes restored"; echo "exited $status"; exec sleep 600' "$program"
wait_for_text "Pemrod v1.0a" 1
wait_for_text "VIEW.BIN" 2
expect_text 62 2 "Filesize 00000600"
expect_position 0
expect_text 3 5 "000000"
expect_text 3 20 "0000F0"
expect_cell 0 0 "00" "$cursor"
expect_cell 0 1 "01" "$plain"
expect_text 13 4 "Hexadecimal"
expect_text 64 4 "Ascii"
expect_text 2 24 "F1 Mode"
expect_eq "$(cursor_position)" "79 25" "parked cursor"

send_keys Right
expect_position 1
expect_cell 0 1 "01" "$cursor"
expect_cell 0 0 "00" "$plain"

send_keys Down
expect_position 17
expect_cell 1 1 "11" "$cursor"
expect_cell 0 1 "01" "$plain"

send_keys PgDn
expect_position 273
wait_for_text "000100" 5
expect_cell 1 1 "44" "$cursor"  # 0x11 xor 0x55

send_keys End
expect_position 599
wait_for_text "000250" 10
expect_cell 5 7 "fd" "$cursor"  # 0x57 xor 0xaa
expect_text 3 11 "      "
expect_text 12 11 "  "

send_keys Home
expect_position 0
wait_for_text "000000" 5
expect_cell 0 0 "00" "$cursor"
expect_eq "$(cursor_position)" "79 25" "parked cursor"

send_keys Escape
wait_for_text "Do you really want to quit (y/n) ?"
send_keys Enter
wait_for_text "exited"
expect_text 1 2 "exited 0"
expect_text 1 1 "modes restored"
[ -e "$E2E_DIR/pemrod.dat" ] && fail "pemrod.dat left behind"
expect_eq "$(file_hex "$E2E_DIR/VIEW.BIN")" "$before" "file bytes"
# The terminal as it was: main screen back, cursor shown, cursor keys normal.
tmux_flag() { tmux -L "$E2E_SOCKET" display-message -p -t "$E2E_TARGET" "#{$1}"; }
expect_eq "$(tmux_flag alternate_on)" 0 "alternate screen"
expect_eq "$(tmux_flag cursor_flag)" 1 "cursor visible"
expect_eq "$(tmux_flag keypad_cursor_flag)" 0 "cursor keys mode"
screen | grep -q "Pemrod" && fail "the main screen is still showing"
e2e_pass
