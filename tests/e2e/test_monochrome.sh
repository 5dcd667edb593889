#!/usr/bin/env bash
# On a terminal without colours (vt220, vt100) every difference the screen
# makes by colour still shows: the cursor cell is reversed in the plain pane
# and follows Right, the active pane's title is bold and the other's not,
# a field is underlined in its reversed window, the bars are reversed, a
# selection is underlined.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"
_colour_is() { [ "$(cell_colour "$1" "$2")" = "$3" ]; }
wait_for_colour() {
    _e2e_poll "$E2E_TIMEOUT" _colour_is "$1" "$2" "$3" ||
        fail "timed out waiting for \"$3\" at ($1, $2): it is \"$(cell_colour "$1" "$2")\""
}

cursor="d/d bold reverse"
plain="d/d bold"
for term in vt220 vt100; do
    e2e_start -t "$term" -- "$program" DATA.BIN
    wait_for_text "0000F0" 20
    expect_colour 12 5 "$cursor"
    expect_colour 15 5 "$plain"
    expect_colour 63 5 "$cursor"
    expect_colour 64 5 "$plain"
    send_keys Right
    wait_for_text "000001 / 00000001" 2
    wait_for_colour 15 5 "$cursor"
    expect_colour 12 5 "$plain"
    expect_colour 64 5 "$cursor"
    expect_colour 63 5 "$plain"
    # A selection underlined and not reversed, the cursor in it reversed.
    send_keys C-Space
    wait_for_text "Selected 1 byte" 1
    send_keys Right
    wait_for_text "Selected 2 bytes" 1
    wait_for_colour 15 5 "d/d bold underline"
    expect_colour 64 5 "d/d bold underline"
    expect_colour 18 5 "$cursor"
    send_keys C-Space
    wait_for_colour 15 5 "$plain"
    # The bars reversed, the backdrop plain.
    expect_colour 1 1 "d/d bold reverse"
    expect_colour 1 2 "d/d reverse"
    expect_colour 1 3 "d/d"
    quit
done

e2e_start -t vt220 -- "$program" DATA.BIN
wait_for_text "0000F0" 20
expect_colour 13 4 "d/d bold"
expect_colour 64 4 "d/d"
send_keys F1
wait_for_colour 64 4 "d/d bold"
expect_colour 13 4 "d/d"
# F8's field, empty: underlined in the reversed window.
send_keys F8
wait_for_text "Goto offset" 10
expect_colour 45 12 "d/d reverse underline"
expect_colour 30 11 "d/d bold reverse"
send_keys Escape
wait_for_gone "Goto offset" 10
quit
e2e_pass
