#!/usr/bin/env bash
# A terminal larger than 80x25 gets a page of its own shape: 24 bytes a row
# and 31 rows at 120x40, the legend on the second-last row naming more keys,
# and the keys move by that shape, through resizes, in a window too.
# --classic keeps the 80x25 screen in the top-left corner.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(5000)))" >"$E2E_DIR/DATA.BIN"

e2e_start -s 120x40 -- "$program" DATA.BIN
wait_for_text "0002D0" 35
expect_text 55 1 "Pemrod v1.0a"
expect_text 7 5 "000000"
expect_text 16 5 "00 01 02"
expect_text 7 35 "0002D0"
expect_text 82 35 "e6 e7"
expect_text 1 39 " F1 Mode"

send_keys Down
wait_for_text "000018 / 00000024" 2
send_keys PgDn
wait_for_text "000300 / 00000768" 2
expect_text 7 5 "0002E8"

# Resized, the page takes the new shape with the cursor on its byte and its
# row (the page's second): 40 bytes a row at 200x60, 16 at 80x25; too small
# shows the notice, and the screen comes back when the terminal grows.
resize_screen 200 60
wait_for_text " F1 Mode" 59
wait_for_text "0002F8" 6
expect_text 15 5 "0002D0"
expect_text 22 2 "000300 / 00000768"
resize_screen 80 25
wait_for_text " F1 Mode" 24
wait_for_text "000300" 6
expect_text 3 5 "0002F0"
expect_text 10 2 "000300 / 00000768"
resize_screen 70 20
wait_for_text "Pemrod needs 80x24" 1
resize_screen 120 40
wait_for_text "0002E8" 5
wait_for_text "000300" 6
expect_text 7 6 "000300"
expect_text 14 2 "000300 / 00000768"
send_keys Right
wait_for_text "000301 / 00000769" 2

# Resized while F8's field is open, the page takes the new size at once
# around the window, which stands over the new middle with the digit typed
# and the cursor after it; too small and back, it comes back the same. The
# field then takes the rest where it stands.
send_keys F8
wait_for_text "Hex offset" 19
type_into_field 63 19 "1"
resize_screen 200 60
wait_for_text " F1 Mode" 59
wait_for_text "Hex offset 1" 29
expect_text 92 29 "Hex offset 1"
expect_eq "$(cursor_position)" "104 29" "the cursor in the moved field"
resize_screen 70 20
wait_for_text "Pemrod needs 80x24" 1
resize_screen 120 40
wait_for_text " F1 Mode" 39
wait_for_text "Hex offset 1" 19
expect_text 52 19 "Hex offset 1"
type_into_field 64 19 "f0"
send_keys Enter
wait_for_text "0001f0 / 00000496" 2
wait_for_gone "Hex offset"

send_keys Escape
wait_for_text "Quit?"
send_text y
exited_with 0 "quitting"

# A resize while the shell of F6 has the terminal: no signal reaches the
# program, yet the screen it comes back to takes the new size.
e2e_start -s 120x40 -e SHELL=/bin/sh -e "PS1=shell> " -- "$program" DATA.BIN
wait_for_text "0002D0" 35
send_keys F6
wait_for_text "shell> " 3
resize_screen 200 60
send_text "exit"
send_keys Enter
wait_for_text " F1 Mode" 59
wait_for_text "0007D0" 55
send_keys Escape
wait_for_text "Quit?"
send_text y
exited_with 0 "quitting after the shell"

e2e_start -s 120x40 -- "$program" --classic DATA.BIN
wait_for_text "0000F0" 20
expect_text 35 1 "Pemrod v1.0a"
expect_text 1 24 " F1 Mode"
send_keys PgDn
wait_for_text "000100 / 00000256" 2
send_keys Escape
wait_for_text "Quit?"
send_text y
exited_with 0 "quitting classic"
e2e_pass
