#!/usr/bin/env bash
# --large on a 16 MiB file: start-up, End with the position display at the
# last byte, go to 50%, searches backward from the end and forward across a
# block edge, an edit and its discard at offset 0xFFFFFF; and without the
# option a file one byte past 51,200 is still refused, and with it one
# past 1 TiB.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

# Mostly a hole, so it is made at once: a few bytes written into it.
put() { printf '%s' "$2" | dd of=BIG.BIN bs=1 seek=$(($1)) conv=notrunc status=none; }
truncate -s 16777216 BIG.BIN
put 0x100000 "Needle"
put 0xffff80 "Needle"
put 0xfffd "EdgeOfBlock"  # over offset 0x10000, where the scan's first block ends
put 0xffffff "z"
checksum=$(md5sum <BIG.BIN)


# search_text SETTING_KEY TEXT : a rough Ascii search from the given start.
search_text() {
    send_keys F2
    wait_for_text "Search Settings" 6
    send_keys F2
    wait_for_gone "F2  ( ) Ascii"
    send_keys F5
    wait_for_gone "F5  ( ) Un-specific"
    send_keys "$1"
    wait_for_gone "$1  ( )"
    send_keys Enter
    wait_for_text "Ascii Search" 10
    type_into_field 29 12 "$2"
    send_keys Enter
    wait_for_text "Okay found it" 14
    send_keys Enter
    wait_for_gone "Ascii Search"
}

e2e_start -- "$program" --large BIG.BIN
wait_for_text "BIG.BIN" 2
expect_text 62 2 "Filesize 16777216"
expect_text 3 2 "Offset 000000 / 00000000"
expect_text 2 6 "■"

send_keys End
wait_for_text "ffffff / 16777215" 2
expect_text 2 19 "■"
expect_text 2 20 "▼"
expect_text 2 6 "░"
expect_text 3 20 "FFFFF0"
expect_text 57 20 "7a"
expect_attr 57 20 2F
send_keys F4
wait_for_text "Status" 10
expect_text 24 12 "ffffff   16777215"
expect_text 24 13 "0fffff   01048575"
expect_text 24 14 "00ffff   00065535"
expect_text 62 12 "100.00"
send_keys Enter
wait_for_gone "Status" 10

send_keys F5
wait_for_text "Goto n%" 10
type_into_field 43 12 "50"
send_keys Enter
wait_for_gone "Goto n%" 10
wait_for_text "7fffff / 08388607" 2
expect_text 2 12 "■"  # t = 6.999999 in single precision
expect_text 2 19 "░"
expect_text 3 20 "7FFFF0"

# From the end backward: the later of the two needles.
search_text F9 "NEEDLE"
wait_for_text "ffff80 / 16777088" 2
expect_text 3 13 "FFFF80"
# From the start forward: the match that runs over the block edge.
search_text F7 "edgeofblock"
wait_for_text "00fffd / 00065533" 2
expect_text 3 20 "00FFF0"

# An edit of the last byte, then its discard.
send_keys End
wait_for_text "ffffff / 16777215" 2
send_keys Enter
wait_for_attr 57 20 4F
send_text "41"
send_keys Enter
wait_for_attr 57 20 2F
expect_text 57 20 "41"
expect_eq "$(od -An -tx1 -j 16777215 BIG.BIN | tr -d ' ')" 41 "the last byte after the edit"
expect_eq "$(file_hex pemrod.dat)" "ff ff ff 00 7a" "the journal record"
send_keys Escape
wait_for_text "Save changes"
send_text "n"
wait_for_text "Quit?"
expect_eq "$(md5sum <BIG.BIN)" "$checksum" "the file after the discard"
expect_text 57 20 "7a"
send_text "y"
exited_with 0 "quitting"
[ -e pemrod.dat ] && fail "pemrod.dat left behind"
expect_eq "$(stat -c %s BIG.BIN)" 16777216 "the file's size"

# With -r as well: viewing only, with no journal.
chmod a-w BIG.BIN
e2e_start -- "$program" -lr BIG.BIN
wait_for_text "Read-only"
send_keys End
wait_for_text "ffffff / 16777215" 2
send_keys Escape
wait_for_text "Quit?"
send_text "y"
exited_with 0 "quitting the read-only view"
[ -e pemrod.dat ] && fail "pemrod.dat created under -r"
chmod u+w BIG.BIN

# Without --large the limit is 51,200 bytes; with it, 1 TiB.
truncate -s 51201 JUST.BIN
truncate -s $(((1 << 40) + 1)) PAST.BIN
# The window names the option and its limit on the line above its message;
# ESC from it fails the run. Once the screen is gone, one line on stderr
# gives the size and the option.
opens="Start pemrod with --large to open a file of up to 1 TiB"
beyond="--large opens a file of up to 1 TiB, and none larger"
while IFS='|' read -r refused hint told; do
    # shellcheck disable=SC2086
    e2e_start -- sh -c 'exec "$0" "$@" 2>err.txt' "$program" $refused
    wait_for_text "Load a file"
    expect_text 31 15 "File is too large"
    expect_text $((4 + (72 - ${#hint}) / 2)) 14 "$hint"
    send_keys Escape
    exited_with 1 "after ESC for $refused"
    expect_eq "$(cat err.txt)" "$told" "stderr after ESC for $refused"
done <<EOF
JUST.BIN|$opens|pemrod: the file has 51201 bytes, over the 51200 allowed; --large allows 1 TiB
BIG.BIN|$opens|pemrod: the file has 16777216 bytes, over the 51200 allowed; --large allows 1 TiB
--large PAST.BIN|$beyond|pemrod: the file has 1099511627777 bytes, over the 1099511627776 that --large allows
EOF

# Refused, then another file opened and quit: the line still comes.
printf 'ABC' >SMALL.BIN
e2e_start -- sh -c 'exec "$0" "$@" 2>err.txt' "$program" JUST.BIN
wait_for_text "File is too large"
type_name SMALL.BIN
send_keys Enter
wait_for_text "SMALL.BIN" 2
quit
expect_eq "$(cat err.txt)" "pemrod: the file has 51201 bytes, over the 51200 allowed; --large allows 1 TiB" \
    "stderr after a refusal and a run"
e2e_pass
