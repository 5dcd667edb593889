#!/usr/bin/env bash
# Comparing with another file: Ctrl+N and Ctrl+P over 1 GiB sparse files, a
# difference near the end and none at all, ESC stopping a long search, the
# file compared with never changed, and anything but a regular file refused.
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

expect_eq "$(cksum <OLD.BIN)" "$old_sum" "OLD.BIN unchanged"
expect_eq "$(cksum <SAME.BIN)" "$same_sum" "SAME.BIN unchanged"
e2e_pass
