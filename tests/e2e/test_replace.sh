#!/usr/bin/env bash
# Ctrl+\ and Ctrl+] on the real program: a match replaced after F2, another
# length refused, the cursor off a match told; every match from the cursor
# on counted, asked, replaced without overlap, undone in one step and
# redone; a long replace stopped with ESC and undone; under -r both beep.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

# bytes_at OFFSET COUNT : the file's bytes there, as file_hex gives them.
bytes_at() { od -An -v -tx1 -j "$1" -N "$2" EDIT.BIN | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# 41 42 at 0x10, 0x200 and 0x210, and twice in 41 42 41 42 42 at 0x100.
python3 - <<'PY'
b = bytearray(600)
for at in (0x10, 0x200, 0x210):
    b[at:at + 2] = b'AB'
b[0x100:0x105] = b'ABABB'
open('DATA.BIN', 'wb').write(b)
PY
cp DATA.BIN EDIT.BIN

_field_shows() { [ "$(screen_text 12 12 ${#1})" = "$1" ]; }
# type_hex DIGITS : into a Hex window's field, each digit after the echo of the last.
type_hex() {
    local i shown=""
    for ((i = 0; i < ${#1}; i++)); do
        send_text "${1:$i:1}"
        shown+="${1:$i:1}"
        [ $((i % 2)) -eq 1 ] && shown+=" "
        _e2e_poll "$E2E_TIMEOUT" _field_shows "$shown" || fail "timed out waiting for \"$shown\" in the field"
    done
}

e2e_start -- "$program" EDIT.BIN
wait_for_attr 12 5 2F
# Before any search there is nothing to replace.
send_keys 'C-\'
wait_for_text "There is no search to replace the matches of." 11
send_keys Enter
wait_for_gone "There is no search"

open_hex_search
type_hex 4142
send_keys Enter
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_gone "Hex Search"
expect_text 10 2 "000010"
send_keys 'C-\'
wait_for_text "Hex Replace" 10
expect_text 64 12 "2"
# One byte for a match of two is refused, the file unchanged.
type_hex 43
send_keys Enter
wait_for_text "Must be 2 bytes" 14
expect_eq "$(bytes_at 16 2)" "41 42" "the match after a refused length"
type_hex 4344
send_keys Enter
wait_for_gone "Hex Replace" 10
wait_for_text "43 44" 6
expect_eq "$(bytes_at 16 2)" "43 44" "the match replaced"
expect_text 10 2 "000010"
# The cursor no longer stands on a match.
send_keys 'C-\'
wait_for_text "The cursor is not on a match of the last search." 11
send_keys Enter
wait_for_gone "The cursor is not on a match"

# From the next match on, 0x100: four matches, replaced by 41 41 each,
# and the one that the first two then make at 0x101 is not looked at.
send_keys F3
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_gone "Hex Search"
expect_text 10 2 "000100"
send_keys 'C-]'
wait_for_text "Hex Replace all" 10
type_hex 4141
send_keys Enter
wait_for_text "Replace 4 matches (y/n) ?" 12
send_text y
wait_for_text "4 matches were replaced." 12
send_keys Enter
wait_for_gone "Replaced" 10
expect_eq "$(bytes_at 256 5)" "41 41 41 41 42" "0x100: two matches, side by side"
expect_eq "$(bytes_at 512 2) $(bytes_at 528 2)" "41 41 41 41" "0x200 and 0x210"
replaced=$(file_hex EDIT.BIN)
send_keys C-u
wait_for_text "41 42 41 42 42" 5
expect_eq "$(bytes_at 256 5) $(bytes_at 512 2) $(bytes_at 528 2) $(bytes_at 16 2)" \
    "41 42 41 42 42 41 42 41 42 43 44" "one undo takes every match back, and only them"
send_keys C-u
wait_for_text "41 42" 6
cmp -s DATA.BIN EDIT.BIN || fail "two undos do not give the original back"
send_keys C-r
wait_for_text "43 44" 6
send_keys C-r
wait_for_text "41 41 41 41 42" 5
expect_eq "$(file_hex EDIT.BIN)" "$replaced" "redo makes the replace again"

# Asked, no writes nothing: from the start, 41 42 is left at 0x103 alone.
send_keys Home
wait_for_text "000000" 2
send_keys 'C-]'
wait_for_text "Hex Replace all" 10
type_hex 4343
send_keys Enter
wait_for_text "Replace 1 match (y/n) ?" 12
send_text n
wait_for_gone "Replace 1 match" 12
expect_eq "$(file_hex EDIT.BIN)" "$replaced" "no replaced nothing"
send_keys Escape
wait_for_text "Do you wish to keep changes" 12
send_text y
wait_for_text "Do you really want to quit" 12
send_text y
wait_for_exit

# A long replace, stopped with ESC once it shows how far it has got, and
# its undo. 64 MiB with a match every 64 bytes.
python3 -c 'open("LONG.BIN", "wb").write((b"AB" + bytes(62)) * (1 << 20))'
cp LONG.BIN EDIT.BIN
e2e_start -- "$program" -l EDIT.BIN
wait_for_attr 12 5 2F
open_hex_search
type_hex 4142
send_keys Enter
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_gone "Hex Search"
send_keys Home
send_keys 'C-]'
wait_for_text "Hex Replace all" 10
type_hex 5a5a
send_keys Enter
wait_for_text "Replace 1,048,576 matches (y/n) ?" 12
send_text y
wait_for_text "ESC stop"
send_keys Escape
wait_for_text "of 1,048,576 matches were replaced." 12
send_keys Enter
wait_for_gone "Stopped" 10
count=$(python3 -c 'print(open("EDIT.BIN", "rb").read().count(b"ZZ"))')
[ "$count" -gt 0 ] && [ "$count" -lt 1048576 ] || fail "$count matches replaced by the stopped replace"
send_keys C-u
_e2e_same() { cmp -s LONG.BIN EDIT.BIN; }
_e2e_poll 60 _e2e_same || fail "one undo does not take the stopped replace back"
send_keys Escape
wait_for_text "Do you really want to quit" 12
send_text y
wait_for_exit

# Read-only: both keys only beep, and the next key moves the cursor.
cp DATA.BIN EDIT.BIN
e2e_start -- "$program" -r EDIT.BIN
wait_for_attr 12 5 2F
open_hex_search
type_hex 4142
send_keys Enter
wait_for_text "Okay found it" 14
send_keys Enter
wait_for_gone "Hex Search"
send_keys 'C-\' 'C-]' Right
wait_for_text "000011" 2
screen | grep -q "Replace" && fail "a replace window opened under -r"
cmp -s DATA.BIN EDIT.BIN || fail "the read-only run changed the file"
e2e_pass
