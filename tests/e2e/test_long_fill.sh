#!/usr/bin/env bash
# A fill of any length on the real terminal: one the disk cannot hold is
# refused before anything is written, with what it needs; a long one shows
# how far it has got, ESC stops it with a window that says how far, and one
# Ctrl+U takes all it wrote back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

# fill_with DIGITS : Ctrl+F and the digits, one at a time, as the field drops
# keys typed ahead, then Enter.
fill_with() {
    local i
    send_keys C-f
    wait_for_text "Hex Fill" 10
    for ((i = 1; i <= ${#1}; i++)); do
        send_text "${1:i-1:1}"
        wait_for_text "Hex Fill" 10
        _e2e_poll "$E2E_TIMEOUT" _e2e_has_text "${1:0:i}" 12 || fail "the digits typed"
    done
    send_keys Enter
}

rm -f pemrod64.dat*
truncate -s $((1 << 40)) TIB.BIN
e2e_start -- "$program" --large TIB.BIN
wait_for_text "TIB.BIN" 2
send_keys C-Space
wait_for_text "Selected 1 byte" 1
send_keys End
wait_for_text "Selected 1099511627776 bytes" 1
fill_with ab
wait_for_text "The disk has no room for this change's old values."
wait_for_text "It needs 10,995,116,277,760 bytes for pemrod64.dat and a copy;"
wait_for_text "are free. Nothing was written."
send_keys Enter
wait_for_gone "The disk has no room"
expect_eq "$(stat -c %s pemrod64.dat)" 0 "the journal after the refused fill"

# 256 MiB from the first byte: the window shows after a fifth of a second.
send_keys F8
wait_for_text "Goto offset" 10
for digit in 0 f f f f f f f; do send_text $digit; done
wait_for_text "0fffffff" 12
send_keys Enter
wait_for_text "Selected 268435456 bytes" 1
fill_with ab
wait_for_text "Filling" 10
wait_for_text " of 268,435,456 bytes " 12
wait_for_text "ESC stop" 14
send_keys Escape
wait_for_text "Stopped"
wait_for_text "The fill was stopped after "
wait_for_text "What it wrote is one undo step."
send_keys Enter
wait_for_gone "Stopped"
records=$(($(stat -c %s pemrod64.dat) / 9))
[ "$records" -gt 0 ] && [ "$records" -lt $((256 << 20)) ] || fail "the stopped fill wrote $records records"
expect_eq "$(od -An -tx1 -N4 TIB.BIN | tr -d ' ')" "abababab" "the first bytes filled"
expect_eq "$(od -An -tx1 -j $((records - 1)) -N2 TIB.BIN | tr -d ' ')" "ab00" "the fill's end"
journal_empty() { [ "$(stat -c %s pemrod64.dat)" -eq 0 ]; }
send_keys C-u
_e2e_poll "$E2E_TIMEOUT" journal_empty || fail "the undo left records"
expect_eq "$(od -An -tx1 -N4 TIB.BIN | tr -d ' ')" "00000000" "the first bytes after the undo"
quit
e2e_pass
