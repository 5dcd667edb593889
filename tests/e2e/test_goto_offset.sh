#!/usr/bin/env bash
# F8 on the real terminal: an offset inside the page, the last byte, one past
# the end, one on another page, and a window that closes leaving all as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"
e2e_start -- "$program" DATA.BIN
wait_for_text "0000F0" 20
legend=$(screen_row 24)

# goto_offset DIGITS : opens the window and types DIGITS one at a time,
# each after the echo of the one before; it shows them in lower case.
goto_offset() {
    send_keys F8
    wait_for_text "Goto offset" 10
    type_offset "$1"
}

# type_offset DIGITS : into the window already open.
type_offset() {
    local i
    expect_text 32 12 "Hex offset"
    for ((i = 1; i <= ${#1}; i++)); do
        send_text "${1:i-1:1}"
        local shown=${1:0:i}
        wait_for_text "Hex offset ${shown,,}" 12
    done
}

# landed_on OFFSET_HEX COL ROW ROW_LABEL : the header, the page and the
# cursor cell in both panes.
landed_on() {
    wait_for_gone "Goto offset" 10
    wait_for_text "Offset $1" 2
    expect_text 3 5 "$4"
    wait_for_attr $((12 + 3 * $2)) $((5 + $3)) 2F
    expect_attr $((63 + $2)) $((5 + $3)) 2F
}

goto_offset 2A
send_keys Enter
landed_on 00002a 10 2 000000
expect_attr 12 5 1F

goto_offset 3e7
send_keys Enter
landed_on 0003e7 7 14 000300
expect_text 33 19 "e7"

goto_offset 3e8
send_keys Enter
wait_for_text "Value too big!" 14
expect_text 43 12 "       "
# The window stays open for another number: F8 there would only beep.
type_offset 1ff
send_keys Enter
landed_on 0001ff 15 15 000100
expect_text 57 20 "ff"

# ESC, or Enter with the field empty, closes the window; nothing moves.
before=$(screen -e)
for key in Escape Enter; do
    goto_offset 5
    [ "$key" = Enter ] && send_keys BSpace && wait_for_text "Hex offset  " 12
    send_keys "$key"
    wait_for_gone "Goto offset" 10
    _e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" screen -e || fail "$key left the screen changed"
done
expect_eq "$(screen_row 24)" "$legend" "the legend row"
quit
e2e_pass
