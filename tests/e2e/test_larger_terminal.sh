#!/usr/bin/env bash
# A terminal larger than 80x25 gets a console of its own size: the screen
# stands in its top-left corner as on 80x25, nothing is drawn past it, the
# cursor is parked where it is there, and the keys work as there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"

# nothing_past WHAT : no cell right of column 80 or below row 25 holds
# anything.
nothing_past() {
    local past
    past=$(screen | python3 -c '
import sys
for number, line in enumerate(sys.stdin.read().split("\n")[:-1], 1):
    rest = line[80:] if number <= 25 else line
    if rest.strip():
        print(number, rest.strip())')
    expect_eq "$past" "" "cells drawn past the 80x25 screen after $1"
    # A blank's foreground does not show; its background is the terminal's.
    [[ $(cell_colour 90 5) == */[0d] ]] || fail "a blank past the screen is not black after $1"
}

e2e_start -s 120x40 -- "$program" DATA.BIN
wait_for_text "0000F0" 20
expect_text 35 1 "Pemrod v1.0a"
expect_text 1 2 "  Offset 000000 / 00000000"
expect_text 1 24 " F1 Mode"
expect_attr 12 5 2F
expect_attr 1 25 2F
expect_eq "$(cursor_position)" "79 25" "the parked cursor"
nothing_past "start-up"

send_keys Down
wait_for_text "000010 / 00000016" 2
expect_attr 12 6 2F
send_keys PgDn
wait_for_text "000110 / 00000272" 2
send_keys F4
wait_for_text "Status" 10
send_keys Enter
wait_for_gone "Status" 10
nothing_past "moving and the status box"

# Smaller and back: the screen is whole each time.
resize_screen 80 25
wait_for_text "000110 / 00000272" 2
expect_text 1 24 " F1 Mode"
resize_screen 100 30
wait_for_text "000110 / 00000272" 2
expect_eq "$(cursor_position)" "79 25" "the parked cursor after resizing"
nothing_past "resizing"

send_keys Escape
wait_for_text "Quit?"
send_text y
exited_with 0 "quitting"
e2e_pass
