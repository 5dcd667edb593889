#!/usr/bin/env bash
# A terminal of 80x24 shows rows 1 to 24 of the screen and leaves out row 25,
# the bottom bar: every command works there, nothing is drawn below row 24
# (nothing scrolls), and the cursor is hidden while it is parked on row 25
# and shown in fields. Made 80x25, the screen is whole again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"

# nothing_below WHAT : no row has scrolled away, row 1 is still the title,
# row 24 the legend.
# Without an alternate screen the shell's own lines scroll the terminal:
# from then on only rows scrolled by the program count.
scrolled_before=0
nothing_below() {
    [ "$1" = "the shell" ] && ! has_alternate_screen && scrolled_before=$(scrolled_rows)
    expect_eq "$(($(scrolled_rows) - scrolled_before))" 0 "rows scrolled away after $1"
    expect_text 35 1 "Pemrod v1.0a"
    expect_text 1 24 " F1 Mode"
}
_cursor_is() { [ "$(cursor_shown)" = "$1" ]; }
cursor_hidden() { _e2e_poll "$E2E_TIMEOUT" _cursor_is 0 || fail "the cursor shows after $1"; }

e2e_start -s 80x24 -e SHELL=/bin/sh -e "PS1=shell> " -- "$program" DATA.BIN
wait_for_text "0000F0" 20
expect_text 1 2 "  Offset 000000 / 00000000"
expect_attr 12 5 2F
expect_attr 1 23 07
cursor_hidden "start-up"
nothing_below "start-up"

# Moving: the cursor cell follows, the page turns.
send_keys Right
wait_for_text "000001 / 00000001" 2
expect_attr 12 5 1F
expect_attr 15 5 2F
send_keys PgDn
wait_for_text "000101 / 00000257" 2
send_keys End
wait_for_text "0003e7 / 00000999" 2
send_keys Home
wait_for_text "000000 / 00000000" 2
send_keys F1
wait_for_attr 64 4 1F
send_keys F1
wait_for_attr 13 4 1F
nothing_below "moving"

# Editing: the byte's field shows the cursor; Enter takes it.
send_keys Enter
wait_for_attr 12 5 4F
_e2e_poll "$E2E_TIMEOUT" _cursor_is 1 || fail "no cursor in the byte's field"
send_text "41"
send_keys Enter
wait_for_text "000001 / 00000001" 2
cursor_hidden "the edit"
expect_text 12 5 "41"

# Search, repeat, status, help: each window opens and closes within the rows.
open_hex_search
_e2e_poll "$E2E_TIMEOUT" _cursor_is 1 || fail "no cursor in the pattern field"
type_into_field 12 12 "4"
send_text 2
wait_for_text "42 " 12
send_keys Enter
wait_for_text "Okay found it" 14
cursor_hidden "the search"
send_keys Enter
wait_for_gone "Hex Search" 10
wait_for_text "000042 / 00000066" 2
send_keys F3
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_text "000142 / 00000322" 2
send_keys F4
wait_for_text "Status" 10
expect_text 47 13 "File changed - Yes"
send_keys Enter
wait_for_gone "Status" 10
send_keys F7
wait_for_text "Help / About" 4
send_keys Enter
wait_for_gone "Help / About" 4
nothing_below "the windows"

# Going to 50 % and to an offset.
send_keys F5
wait_for_text "Goto n%" 10
_e2e_poll "$E2E_TIMEOUT" _cursor_is 1 || fail "no cursor in the percentage field"
type_into_field 43 12 "50"
send_keys Enter
wait_for_text "0001f3 / 00000499" 2
send_keys F8
wait_for_text "Goto offset" 10
type_into_field 43 12 "2a"
send_keys Enter
wait_for_text "00002a / 00000042" 2
cursor_hidden "going to"
nothing_below "going to"

# The shell: its output starts below the two bars, and the screen comes back.
send_keys F6
wait_for_text "to return to Pemrod" 2
wait_for_text "shell> " 3
send_text "exit"
send_keys Enter
wait_for_text "00002a / 00000042" 2
nothing_below "the shell"

# A row more: the bottom bar comes, and the cursor is parked on it.
resize_screen 80 25
wait_for_attr 1 25 2F
_e2e_poll "$E2E_TIMEOUT" _cursor_is 1 || fail "no cursor at 80x25"
expect_eq "$(cursor_position)" "79 25" "the parked cursor at 80x25"
resize_screen 80 24
cursor_hidden "going back to 24 rows"
# A primary screen made shorter pushes its top row into the history.
has_alternate_screen || scrolled_before=$(scrolled_rows)

send_keys Escape
wait_for_text "Save changes"
send_text y
wait_for_text "Quit?"
nothing_below "the prompts"
send_text y
exited_with 0 "quitting"
expect_eq "$(file_hex "$E2E_DIR/DATA.BIN" | cut -c1-8)" "41 01 02" "the byte kept"
e2e_pass
