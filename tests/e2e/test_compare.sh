#!/usr/bin/env bash
# Comparing with another file: Ctrl+N and Ctrl+P over 1 GiB sparse files, a
# difference near the end and none at all, ESC stopping a long search, the
# differing bytes drawn apart across pages and past the other file's end,
# their look following an edit and a change from outside, the file compared
# with never changed, and anything but a regular file refused.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

gib=$((1 << 30))
# A difference 5 bytes before the end of 1 GiB, and a copy with none.
truncate -s $gib NEW.BIN OLD.BIN SAME.BIN
printf 'Z' | dd of=NEW.BIN bs=1 seek=$((gib - 5)) conv=notrunc status=none
old_sum=$(cksum <OLD.BIN)
same_sum=$(cksum <SAME.BIN)

# Anything but a regular file is refused before the terminal is taken.
mkfifo PIPE
mkdir FOLDER
for other in /dev/null PIPE FOLDER; do
    message=$("$program" --compare "$other" NEW.BIN </dev/null 2>&1 >/dev/null)
    expect_eq "$?" 1 "status comparing with $other"
    expect_eq "$message" "pemrod: cannot compare with $other: not a regular file" "message for $other"
done
message=$("$program" --compare MISSING.BIN NEW.BIN </dev/null 2>&1 >/dev/null)
expect_eq "$?" 1 "status comparing with a missing file"
expect_eq "$message" "pemrod: cannot compare with MISSING.BIN: No such file or directory" "missing file"
[ -e pemrod.dat ] && fail "pemrod.dat made for a refused comparison"

# Next and previous difference across 1 GiB, with no difference on the way.
e2e_start -- "$program" --large --compare OLD.BIN NEW.BIN
wait_for_text "NEW.BIN" 2
send_keys C-n
wait_for_text "Offset 3ffffffb" 2
expect_attr 46 20 2F
send_keys C-n
wait_for_text "No difference found after the cursor." 13
send_keys Enter
wait_for_gone "No difference found" 13
send_keys End
wait_for_text "Offset 3fffffff" 2
send_keys C-p
wait_for_text "Offset 3ffffffb" 2
send_keys C-p
wait_for_text "No difference found before the cursor." 13
send_keys Enter
wait_for_gone "No difference found" 13
expect_text 3 2 "Offset 3ffffffb"
# Ctrl+O with an empty name ends the comparison: then Ctrl+N says so.
send_keys C-o
wait_for_text "Compare with" 10
send_keys Enter
wait_for_gone "Compare with" 10
send_keys C-n
wait_for_text "There is no file to compare with:" 12
send_keys Enter
wait_for_gone "There is no file" 12
# A FIFO named in the window is refused there, and the window stays.
send_keys C-o
wait_for_text "Compare with" 10
type_into_field 11 12 "PIPE"
send_keys Enter
wait_for_text "Not a regular file" 15
send_keys Escape
wait_for_gone "Compare with" 10
quit

# Files alike: none either way, and the status box has counted them all.
e2e_start -- "$program" --large --compare SAME.BIN OLD.BIN
wait_for_text "OLD.BIN" 2
send_keys C-n
wait_for_text "No difference found after the cursor." 13
send_keys Enter
wait_for_gone "No difference found" 13
send_keys F4
wait_for_text "Status" 10
screen_row 15 | grep -qE 'Differ  - 0+   0+' || fail "the count of a whole pass: $(screen_row 15)"
send_keys Enter
wait_for_gone "Status" 10
quit

# A long one: two sparse files of 1 TiB; ESC stops it where it is.
truncate -s $((1 << 40)) TIB1.BIN TIB2.BIN
e2e_start -- "$program" --large --compare TIB2.BIN TIB1.BIN
wait_for_text "TIB1.BIN" 2
send_keys Right
wait_for_text "Offset 0000000001 / " 2
send_keys C-n
wait_for_text "Looking for a difference ..." 12
_e2e_percent_shown() { screen_text 25 14 4 | grep -qE '^ {0,2}[0-9]{1,2}%$'; }
_e2e_poll "$E2E_TIMEOUT" _e2e_percent_shown || fail "no percentage while looking"
send_keys Escape
wait_for_text "Search stopped" 10
expect_text 25 14 "The cursor stays where it was."
send_keys Enter
wait_for_gone "Search stopped" 10
expect_text 3 2 "Offset 0000000001 / 0000000000001"
send_keys F4
wait_for_text "Status" 10
screen_row 15 | grep -q 'Differ  - not counted' || fail "a stopped search counts nothing: $(screen_row 15)"
send_keys Enter
wait_for_gone "Status" 10
quit

# The look: A.BIN of 600 counting bytes against B.BIN, its first 520 but
# for offsets 3 and 300. The title line counts the page's.
python3 -c "
a = bytes(i % 256 for i in range(600))
b = bytearray(a[:520]); b[3] ^= 0xff; b[300] ^= 0xff
open('A.BIN', 'wb').write(a); open('B.BIN', 'wb').write(b)"
b_sum=$(cksum <B.BIN)
e2e_start -- "$program" --compare B.BIN A.BIN
wait_for_text "A.BIN" 2
expect_text 64 1 "  1 byte differs"
expect_attr 21 5 1C
expect_attr 66 5 1C
expect_attr 24 5 1F
send_keys PgDn
wait_for_text "Offset 000100" 2
expect_attr 48 7 1C
expect_text 64 1 "  1 byte differs"
# Past B.BIN's end every byte differs.
send_keys PgDn
wait_for_text "Offset 000200" 2
expect_text 64 1 " 80 bytes differ"
expect_attr 33 5 1F
expect_attr 36 5 1C
expect_attr 12 10 1C
# An edit that makes offset 3 equal to B.BIN's takes its look away at once,
# and one that makes offset 4 differ gives it.
send_keys Home
wait_for_text "Offset 000000" 2
send_keys Right Right Right
wait_for_text "Offset 000003" 2
send_keys Enter
wait_for_attr 21 5 4F
send_text "fc"
send_keys Enter
wait_for_text "Offset 000004" 2
expect_attr 21 5 1F
expect_text 64 1 "  0 bytes differ"
send_keys Enter
wait_for_attr 24 5 4F
send_text "00"
send_keys Enter
wait_for_text "Offset 000005" 2
expect_attr 24 5 1C
expect_text 64 1 "  1 byte differs"
expect_eq "$(cksum <B.BIN)" "$b_sum" "B.BIN unchanged by the edits"
# A change to B.BIN from outside shows at the next key, and at Ctrl+L.
printf '\377' | dd of=B.BIN bs=1 seek=10 conv=notrunc status=none
send_keys Right
wait_for_attr 42 5 1C
printf '\377' | dd of=B.BIN bs=1 seek=11 conv=notrunc status=none
send_keys C-l
wait_for_attr 45 5 1C
expect_text 64 1 "  3 bytes differ"
send_keys Escape
wait_for_text "Save changes"
send_text "y"
wait_for_text "Do you really want to quit"
send_keys Enter
exited_with 0 "quitting after the edits"

# On a larger screen the page is larger, and so is what the title counts:
# A.BIN now differs at 4, 10, 11 and 300, and from 520 on.
e2e_start -s 120x40 -- "$program" --compare B.BIN A.BIN
wait_for_text "A.BIN" 2
screen_row 1 | grep -qE ' [0-9]+ bytes differ' || fail "no count on a larger screen: $(screen_row 1)"
send_keys C-n
wait_for_text "Offset 000004" 2
quit

expect_eq "$(cksum <OLD.BIN)" "$old_sum" "OLD.BIN unchanged"
expect_eq "$(cksum <SAME.BIN)" "$same_sum" "SAME.BIN unchanged"
expect_eq "$(file_hex A.BIN | cut -c1-14)" "00 01 02 fc 00" "A.BIN's edits kept"
e2e_pass
