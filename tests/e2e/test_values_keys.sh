#!/usr/bin/env bash
# The values window swallows no key: with it open, F8 40 Enter closes it and
# lands the cursor on 0x40, and what is typed next goes there; a movement
# key keeps it open and Enter closes it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"
e2e_start -- "$program" DATA.BIN
wait_for_text "0000F0" 20
wait_for_attr 12 5 2F

# A movement key moves the cursor under the window, which stays.
send_keys F9
wait_for_text "Values" 6
wait_for_text "00000000" 7
send_keys Right
wait_for_text "00000001" 7
expect_text 4 6 "Values"
wait_for_attr 64 5 2F

# F8 closes it and opens its own window.
send_keys F8
wait_for_text "Goto offset" 10
expect_eq "$(screen | grep -c 'Values')" 0 "the values window after F8"
send_text 4
wait_for_text "Hex offset 4" 12
send_text 0
wait_for_text "Hex offset 40" 12
send_keys Enter
wait_for_gone "Goto offset" 10
wait_for_text "Offset 000040" 2
wait_for_attr 12 9 2F
expect_attr 63 9 2F

# Typing goes where the cursor landed.
send_keys IC
wait_for_text "Typing" 1
send_text "ab"
wait_for_attr 15 9 2F
expect_eq "$(od -An -tx1 -j64 -N2 "$E2E_DIR/DATA.BIN" | tr -d ' ')" "ab41" "the bytes at 0x40"
send_keys IC
wait_for_gone "Typing" 1

# Enter closes it and edits nothing.
send_keys F9
wait_for_text "Values" 6
send_keys Enter
wait_for_gone "Values" 6
expect_attr 15 9 2F
expect_eq "$(od -An -tx1 -j64 -N2 "$E2E_DIR/DATA.BIN" | tr -d ' ')" "ab41" "the bytes after Enter"

send_keys Escape
wait_for_text "Save changes"
send_text "y"
wait_for_text "Quit?"
send_text "y"
exited_with 0 "quitting"
e2e_pass
