#!/usr/bin/env bash
# Search in the real terminal: F3 before any search, F2 to a match on
# another page, shown whole while the cursor stands on it, F3 after F3 to
# the next ones, and F3 past the last match.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")

_field_shows() { [ "$(screen_text 12 12 ${#1})" = "$1" ]; }
# type_hex DIGITS : each digit waits for the echo of the one before, so a
# failure names the digit.
type_hex() {
    local i shown=""
    for ((i = 0; i < ${#1}; i++)); do
        send_text "${1:$i:1}"
        shown+="${1:$i:1}"
        [ $((i % 2)) -eq 1 ] && shown+=" "
        _e2e_poll "$E2E_TIMEOUT" _field_shows "$shown" || fail "timed out waiting for \"$shown\" in the field"
    done
}

# next_match OFFSET LABEL : Enter on the result, then the header shows
# OFFSET and the first row label is LABEL.
next_match() {
    send_keys Enter
    wait_for_gone "Hex Search"
    expect_text 10 2 "$1"
    expect_text 3 5 "$2"
}

target="$E2E_DIR/TARGET.BIN"
head -c 1024 /dev/zero >"$target"
for offset in 300 700 900; do
    printf 'AB' | dd of="$target" bs=1 seek=$offset conv=notrunc status=none
done
# 123456 as four bytes least significant first, and 2^32 as eight most
# significant first.
printf '\x40\xe2\x01' | dd of="$target" bs=1 seek=$((0x150)) conv=notrunc status=none
printf '\x01' | dd of="$target" bs=1 seek=$((0x1c3)) conv=notrunc status=none
before=$(file_hex "$target")

e2e_start -- "$program" TARGET.BIN
wait_for_text "Offset" 2

# The repeat has nothing to repeat yet.
send_keys F3
wait_for_text "You can't repeat a search unless you search first!" 13
expect_attr 16 13 4E
send_keys Enter
wait_for_gone "You can't repeat"

# F2: hex 41 42 from the cursor, forward, to a match on the second page.
open_hex_search
type_hex 4142
send_keys Enter
wait_for_text "Okay found it" 14
next_match 00012c 000100
expect_attr 48 7 2F
expect_attr 12 5 1F
# The whole match shows while the cursor stands on it, and ends as it leaves.
expect_attr 51 7 60
expect_attr 76 7 60
send_keys Right
wait_for_attr 51 7 2F
expect_attr 48 7 60
send_keys Left
wait_for_attr 48 7 2F
expect_attr 51 7 60
send_keys Left
wait_for_attr 45 7 2F
expect_attr 48 7 1F
expect_attr 51 7 1F
expect_attr 76 7 1F
send_keys Right
wait_for_attr 48 7 2F
expect_attr 51 7 1F

# F3 after F3: the next matches, each on the page after.
send_keys F3
wait_for_text "Okay found it" 14
expect_text 12 12 "41 42 "
next_match 0002bc 000200
expect_text 48 16 "41"
expect_attr 48 16 2F
send_keys F3
wait_for_text "Okay found it" 14
next_match 000384 000300

# No match after the last one: the cursor stays.
send_keys F3
wait_for_text "Nothing found" 14
expect_text 47 16 "ENTER continue"
next_match 000384 000300
expect_attr 24 13 2F

# W: past the last match the search wraps to the first, and says so.
send_keys F2
wait_for_text "Search Settings" 6
send_text "w"
wait_for_text "Also .........  W Wrap" 19
send_keys Enter
wait_for_text "Hex Search" 10
expect_text 64 15 "4) Wrap"
type_hex 4142
send_keys Enter
wait_for_text "Found it, wrapped" 14
next_match 00012c 000100

# L: a decimal number least significant byte first, in the fewest bytes.
send_keys F2
wait_for_text "Search Settings" 6
send_keys F3
send_text "l"
wait_for_text "Also .........  L Little-endian  W Wrap" 19
send_keys Enter
wait_for_text "Decimal Search" 10
expect_text 47 13 "2) LE"
type_into_field 33 12 "123456"
send_keys Enter
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_gone "Decimal Search"
expect_text 10 2 "000150"

# B three times: eight bytes, most significant first again, in the wider
# window whose field takes 20 digits.
send_keys F2
wait_for_text "Search Settings" 6
send_text "lbbb"
wait_for_text "Also .........  B 8 bytes  W Wrap" 19
send_keys Enter
wait_for_text "Decimal Search" 10
expect_text 47 13 "2) BE 64bit"
type_into_field 23 12 "4294967296"
send_keys Enter
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_gone "Decimal Search"
expect_text 10 2 "0001c0"

send_keys Escape
wait_for_text "Do you really want to quit" 12
send_text "y"
wait_for_exit || fail "the program did not end"
expect_eq "$E2E_STATUS" 0 "exit status"
expect_eq "$(file_hex "$target")" "$before" "file bytes"
e2e_pass
