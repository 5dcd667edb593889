# A discard and --undo put neighbouring records back in one write, and say
# how far they have got when the playback runs long (its reads of the
# journal held up by strace): in the "Save changes" window, and on standard
# error when that is a terminal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here"
    exit 0
fi
here=$(realpath .)
# Every read of the journal waits 0.3 s: eight blocks of records take longer
# than the program stays quiet.
slow_journal=(strace -f -qq -y -o "$here/trace" -P "$here/F.BIN" -P "$here/pemrod.dat"
    -e trace=pwrite64,pread64 -e inject=pread64:delay_enter=300000)
writes_to_file() { grep -c 'pwrite64([0-9]*<[^>]*F.BIN>' trace; }

# fill_all : the whole file filled with 41, one change of 8,192 records.
fill_all() {
    wait_for_attr 12 5 2F
    send_keys C-Space
    wait_for_text "Selected 1 byte" 1
    send_keys End
    wait_for_text "Selected 8192 bytes" 1
    send_keys C-f
    wait_for_text "Hex Fill" 10
    type_into_field 12 12 "41"
    send_keys Enter
    wait_for_gone "Hex Fill" 10
    _e2e_poll "$E2E_TIMEOUT" all_filled || fail "the fill did not reach the file"
}
all_filled() { [ "$(tr -d A <F.BIN | wc -c)" -eq 0 ]; }
all_zero() { [ "$(tr -d '\0' <F.BIN | wc -c)" -eq 0 ]; }

head -c 8192 /dev/zero >F.BIN
e2e_start -- "${slow_journal[@]}" "$program" F.BIN
fill_all
expect_eq "$(writes_to_file)" 1 "writes of the fill"
send_keys Escape
wait_for_text "Save changes"
send_text n
wait_for_text "Putting the old bytes back:"
wait_for_text "Do you really want to quit"
all_zero || fail "the discard did not put the file back"
expect_eq "$(writes_to_file)" 2 "writes of the fill and its discard"
send_keys Enter
exited_with 0 "quitting after the discard"

# A run killed after the same fill leaves its journal; --undo puts it back.
head -c 8192 /dev/zero >F.BIN
e2e_start -- "$program" F.BIN
fill_all
signal_program KILL
wait_for_exit || fail "the run did not end on SIGKILL"
cp -a pemrod.dat kept.dat

e2e_start -- "${slow_journal[@]}" "$program" --undo F.BIN pemrod.dat
wait_for_text "pemrod: putting the old bytes back:"
wait_for_text "pemrod: 8192 bytes put back into F.BIN from pemrod.dat; pemrod.dat deleted."
wait_for_exit || fail "--undo did not end"
expect_eq "$E2E_STATUS" 0 "--undo: exit status"
screen | grep -q "putting the old bytes back" && fail "--undo left its progress on the screen"
all_zero || fail "--undo did not put the file back"
expect_eq "$(writes_to_file)" 1 "writes of --undo"

# Standard error that is no terminal gets the outcome alone.
tr '\0' A <F.BIN >F.new && mv F.new F.BIN
mv kept.dat pemrod.dat
"${slow_journal[@]}" "$program" --undo F.BIN pemrod.dat >out.txt 2>err.txt </dev/null
expect_eq "$?" 0 "--undo redirected: exit status"
expect_eq "$(cat err.txt)" "" "--undo redirected: stderr"
all_zero || fail "--undo redirected did not put the file back"
e2e_pass
