#!/usr/bin/env bash
# A search through a sparse 1 TiB file runs long: the search window shows
# how far it has got, keys but ESC are dropped, and ESC stops it with the
# cursor where it was and a window that says so.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

truncate -s $((1 << 40)) TIB.BIN
e2e_start -- "$program" --large TIB.BIN
wait_for_text "TIB.BIN" 2
send_keys Right
wait_for_text "Offset 0000000001 / " 2
open_hex_search
type_into_field 12 12 "4e"
send_keys Enter
wait_for_text "Searching ..." 14
_e2e_percent_shown() { screen_text 28 14 17 | grep -qE '^Searching \.\.\. {0,2}[0-9]{1,2}%$'; }
_e2e_poll "$E2E_TIMEOUT" _e2e_percent_shown || fail "no percentage while searching"
send_keys Down
send_keys Escape
wait_for_text "Search stopped" 10
expect_text 25 14 "The cursor stays where it was."
screen_text 25 12 30 | grep -qE '^The search was stopped at [0-9]{1,2}%\.' || fail "where it stopped"
screen_text 25 13 33 | grep -qE '^It had reached offset [0-9a-f]{10}\.$' || fail "the offset it reached"
[ "$(screen_text 47 13 10)" != "0000000000" ] || fail "the offset it reached is the start"
send_keys Enter
wait_for_gone "Search stopped" 10
expect_text 3 2 "Offset 0000000001 / 0000000000001"
expect_attr 17 5 2F
quit
e2e_pass
