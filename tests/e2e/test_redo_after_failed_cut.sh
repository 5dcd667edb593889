# A step undo whose cut of pemrod.dat fails (strace makes ftruncate fail)
# keeps the step: Ctrl+U again puts the same old bytes back and cuts, and
# Ctrl+R then makes the change that was undone, not the old bytes again. An
# interrupted cut is simply tried again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here"
    exit 0
fi

# start ERROR : a run on 1,000 zero bytes whose first cut of the journal fails with ERROR.
start() {
    head -c 1000 /dev/zero >F.BIN
    rm -f pemrod.dat
    e2e_start -- strace -f -qq -o /dev/null -P "$(realpath .)/pemrod.dat" -e trace=ftruncate \
        -e inject=ftruncate:error="$1":when=1 "$program" F.BIN
    wait_for_attr 12 5 2F
}

# The second undo lands where the first did, so it is waited for on disk;
# the redo after it may come while the undo is still busy, and be dropped
# as typed ahead, so it is pressed until the screen answers.
_journal_is() { [ "$(stat -c %s pemrod.dat)" = "$1" ]; }
wait_for_journal() { _e2e_poll "$E2E_TIMEOUT" _journal_is "$1" || fail "pemrod.dat never came to $1 bytes"; }

edit_at_cursor() {
    send_keys Enter
    wait_for_attr "$1" 5 4F
    send_text "$2"
    send_keys Enter
    wait_for_attr $(($1 + 3)) 5 2F
}

# discard_and_quit : the journal puts every byte back.
discard_and_quit() {
    send_keys Escape
    wait_for_text "Save changes"
    send_text n
    wait_for_text "Do you really want to quit"
    send_keys Enter
    exited_with 0 "$1: quitting"
    expect_eq "$(od -An -v -tx1 F.BIN | tr -d ' \n' | tr -d 0)" "" "$1: the file after the discard"
}

for error in EIO; do
    start $error
    edit_at_cursor 12 41
    edit_at_cursor 15 42
    send_keys C-u
    wait_for_text "could not be shortened"
    send_keys Enter
    wait_for_gone "could not be shortened"
    wait_for_attr 15 5 2F
    expect_text 15 5 "00"
    send_keys C-u
    wait_for_journal 5
    press_until C-r "41 42" 5
    expect_eq "$(file_hex F.BIN | cut -c1-8)" "41 42 00" "$error: the file after the redo"
    expect_eq "$(file_hex pemrod.dat)" "00 00 00 00 00 01 00 00 00 00" "$error: the journal after the redo"
    discard_and_quit "$error"
done

# An interrupted cut is tried again: no window, and the redo makes the change.
start EINTR
edit_at_cursor 12 41
edit_at_cursor 15 42
send_keys C-u
wait_for_attr 15 5 2F
expect_text 15 5 "00"
screen | grep -q "could not be shortened" && fail "EINTR: the cut was told as a failure"
expect_eq "$(stat -c %s pemrod.dat)" 5 "EINTR: the journal after the undo"
send_keys C-r
wait_for_text "42" 5
expect_eq "$(file_hex F.BIN | cut -c1-8)" "41 42 00" "EINTR: the file after the redo"
discard_and_quit EINTR

# A paste of four bytes, its cut failing: undone twice, redone whole.
if has_bracketed_paste; then
    start EIO
    printf '%s' "41424344" | _e2e_tmux load-buffer -b e2e -
    _e2e_tmux paste-buffer -p -d -b e2e -t "$E2E_TARGET"
    wait_for_attr 24 5 2F
    send_keys C-u
    wait_for_text "could not be shortened"
    send_keys Enter
    wait_for_gone "could not be shortened"
    send_keys C-u
    wait_for_journal 0
    press_until C-r "41 42 43 44" 5
    expect_eq "$(file_hex F.BIN | cut -c1-14)" "41 42 43 44 00" "paste: the file after the redo"
    discard_and_quit paste
fi
e2e_pass
