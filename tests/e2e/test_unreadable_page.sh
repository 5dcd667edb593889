# A page the disk will not give (EIO, injected by strace): an "Error" window
# says so, and the page shows no byte that was not read. A search it cuts
# short says so too.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here"
    exit 0
fi
cd "$E2E_DIR" || exit 1
head -c 600 /dev/urandom >GAME.SAV

# start_failing_read N : the Nth read of GAME.SAV fails with EIO.
start_failing_read() {
    e2e_start -- strace -f -qq -o /dev/null -P "$E2E_DIR/GAME.SAV" -e trace=pread64 \
        -e inject=pread64:error=EIO:when="$1" "$program" GAME.SAV
}

expect_blank_page() {
    local row
    for row in 5 12 20; do
        expect_text 3 "$row" "$(printf '%6s' '')"
        expect_text 12 "$row" "$(printf '%47s' '')"
        expect_text 63 "$row" "$(printf '%16s' '')"
    done
}

expect_unreadable_window() {
    wait_for_text "The bytes from offset $1 on could not be read from the file."
    expect_text 7 9 "Error"
    wait_for_text "(Input/output error)"
    wait_for_text "The page shows only the bytes that were read; the rest stay blank."
}

# The first page, at start-up: told over the main screen, and once the
# window is closed the page is blank, the cursor cell too.
start_failing_read 1
expect_unreadable_window 000000
send_keys Enter
wait_for_gone "could not be read"
wait_for_attr 12 5 2F
expect_blank_page
expect_text 3 2 "Offset 000000"
# The next page reads well.
send_keys NPage
wait_for_text "000100" 5
expect_text 12 5 "$(od -An -tx1 -j256 -N1 GAME.SAV | tr -d ' ')"
send_keys PPage
wait_for_text "000000" 5
expect_text 12 5 "$(od -An -tx1 -N1 GAME.SAV | tr -d ' ')"
expect_eq "$(screen | grep -c 'could not be read')" 0 "a window for a page that read well"
quit

# A page turned to: the same, and the page before it is back with PgUp.
start_failing_read 2
wait_for_text "000000" 5
send_keys NPage
expect_unreadable_window 000100
send_keys Enter
wait_for_gone "could not be read"
expect_blank_page
expect_text 3 2 "Offset 000100"
send_keys PPage
wait_for_text "000000" 5
expect_text 12 5 "$(od -An -tx1 -N1 GAME.SAV | tr -d ' ')"
quit

# A search the disk cuts short: an "Error" window, never "Nothing found".
start_failing_read 2
wait_for_text "000000" 5
open_hex_search
type_into_field 12 12 "41"
send_keys Enter
wait_for_text "The file could not be read to the end of the search."
wait_for_text "(Input/output error)"
expect_eq "$(screen | grep -c 'Nothing found')" 0 "\"Nothing found\" for a search that was not read"
send_keys Enter
wait_for_gone "could not be read"
expect_text 3 2 "Offset 000000"
quit
e2e_pass
