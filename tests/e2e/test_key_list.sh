#!/usr/bin/env bash
# The key list on the real terminal: Ctrl+G opens it from the main screen,
# Ctrl+G from the F7 help box too; page by page it shows every line of the
# key table; Enter and ESC close it without a trace.
source "$(dirname "$0")/lib.sh"
program=$1
rows_program="$(cd "$(dirname "$program")" && pwd)/key_table_rows"

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"
"$rows_program" >"$E2E_DIR/expected.txt" || fail "key_table_rows did not run"

e2e_start -- "$program" DATA.BIN
wait_for_text "Filesize" 2
wait_for_text "0000F0" 20
before=$(screen -e)

# The list's inner rows, trailing blanks dropped.
list_rows() {
    local row
    for row in $(seq 3 22); do screen_text 4 "$row" 75 | sed 's/ *$//'; echo; done
}

send_keys C-g
wait_for_text "Every key, screen by screen. The manual tells the rest:" 3
expect_text 4 2 "Keys"
screen_row 4 | grep -q "/MANUAL.DOC" || fail "the list does not name the manual's place"
count=$(screen_row 2 | sed -n 's/.* 1-20 of \([0-9]*\) .*/\1/p')
[ -n "$count" ] || fail "no place in the list on its top edge"
# Page by page: the last page ends at the list's end.
list_rows >"$E2E_DIR/seen.txt"
top=1
while [ $((top + 20)) -le "$count" ]; do
    send_keys PgDn
    top=$((top + 20))
    [ $((top + 19)) -gt "$count" ] && top=$((count - 19))
    wait_for_text " $top-$((top + 19)) of $count " 2
    list_rows | tail -n "$((top + 19 - $(wc -l <"$E2E_DIR/seen.txt")))" >>"$E2E_DIR/seen.txt"
done
expect_eq "$(wc -l <"$E2E_DIR/seen.txt")" "$count" "the lines seen"
# Every line the table gives, in order.
python3 - "$E2E_DIR/expected.txt" "$E2E_DIR/seen.txt" <<'PY' || fail "the list lacks lines of the key table"
import sys
expected = open(sys.argv[1]).read().splitlines()
seen = open(sys.argv[2]).read().splitlines()
at = 0
for line in expected:
    while at < len(seen) and seen[at] != line:
        at += 1
    if at == len(seen):
        sys.exit("not in the list, or out of order: " + line)
    at += 1
PY
send_keys Enter
wait_for_gone "Every key, screen by screen"
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" screen -e || fail "Enter left the list's trace"

send_keys F7
wait_for_text "CTRL+G all keys" 22
expect_text 46 22 "CTRL+G all keys"
expect_text 64 22 "ENTER continue"
send_keys C-g
wait_for_text "Every key, screen by screen. The manual tells the rest:" 3
send_keys Escape
wait_for_gone "Every key, screen by screen"
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" screen -e || fail "ESC left the list's trace"

send_keys Escape
wait_for_text "Quit?"
send_keys Enter
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"
e2e_pass
