# Ways out from outside: a second run in the same directory, and signals.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 300 /dev/urandom >GAME.SAV
head -c 300 /dev/urandom >OTHER.SAV

# A second run in the same directory, on another file, says so and leaves
# the first one's journal as it was, while the first goes on.
e2e_start -- "$program" GAME.SAV
wait_for_text "GAME.SAV" 2
printf '\007\000\000\000\101' >>pemrod.dat  # a record, as an edit leaves one
journal=$(file_hex pemrod.dat)
E2E_TARGET=second
e2e_start -- sh -c 'exec "$0" OTHER.SAV 2>err.txt' "$program"
exited_with 1 "the second run"
expect_eq "$(cat err.txt)" "Pemrod is already running in this directory (pemrod.dat is in use)." "stderr"
expect_eq "$(file_hex pemrod.dat)" "$journal" "journal after the second run"
E2E_TARGET=main
rm -f "$E2E_DIR/.status"  # the second run's
send_keys Right
wait_for_text "Offset 000001" 2
quit
[ -e pemrod.dat ] && fail "pemrod.dat left behind after quitting"

# Signals with nothing changed: no journal is left, and the status tells
# the signal.
e2e_start -- "$program" GAME.SAV
wait_for_text "GAME.SAV" 2
signal_program TERM
exited_with 143 "SIGTERM in the key loop"
[ -e pemrod.dat ] && fail "pemrod.dat left behind after SIGTERM"

e2e_start -- "$program"
wait_for_text "Load a file"
signal_program HUP
exited_with 129 "SIGHUP in the Load a file window"
[ -e pemrod.dat ] && fail "pemrod.dat created by SIGHUP"

# A signal with a change pending: the journal stays whole on disk to undo it
# by hand, and stderr says where things are.
old_byte=$(file_hex GAME.SAV | cut -c1-2)
e2e_start -- "$program" GAME.SAV
change_first_byte 5a
signal_program TERM
exited_with 143 "SIGTERM with a change pending"
# With an alternate screen left it stands at the top; without one, below
# the program's last screen.
message="Pemrod: ended by a signal; the changes stay in GAME.SAV and their old bytes are"
wait_for_text "$message"
row=$(screen | grep -n -m1 -F "$message" | cut -d: -f1)
has_alternate_screen && expect_eq "$row" 1 "the row of the message"
expect_text 1 $((row + 1)) "in pemrod.dat."
expect_eq "$(file_hex GAME.SAV | cut -c1-2)" 5a "the changed byte"
expect_eq "$(file_hex pemrod.dat)" "00 00 00 00 $old_byte" "the journal"
# Too small a terminal is never a trap: ESC at its notice leaves, from the
# key loop or from inside a field, with the terminal's modes given back.
# With nothing changed that is a quit; with a change pending the journal
# stays, as when the terminal goes away.
start_then_shrink() {
    e2e_start -- sh -c 'echo PRIMARY-MARK; stty -g >modes.before; "$0" GAME.SAV 2>err.txt; status=$?
        stty -g >modes.after; exit $status' "$program"
    wait_for_text "GAME.SAV" 2
    "$@"
    resize_screen 60 20
    wait_for_text "this terminal is 60x20" 1
    wait_for_text "press ESC to leave" 2
    send_keys Escape
    exited_with 0 "ESC at the size notice"
    has_alternate_screen && expect_text 1 1 "PRIMARY-MARK"
    has_alternate_screen && screen | grep -q "press ESC" && fail "the notice stayed after the program"
    cmp -s modes.before modes.after || fail "terminal modes not restored"
    resize_screen 80 25
}

start_then_shrink true
[ -e pemrod.dat ] && fail "pemrod.dat left behind after ESC at the notice"
expect_eq "$(cat err.txt)" "" "stderr after ESC at the notice, nothing changed"

changed_then_open_field() {
    wait_for_attr 12 5 2F
    send_keys Enter
    wait_for_attr 12 5 4F
    send_text "a5"
    send_keys Enter
    wait_for_attr 15 5 2F
    send_keys F5
    wait_for_text "Percent" 12
}
old_byte=$(file_hex GAME.SAV | cut -c1-2)
start_then_shrink changed_then_open_field
expect_eq "$(cat err.txt)" "Pemrod: left while the terminal was too small; the changes stay in GAME.SAV and their old bytes are in pemrod.dat. To undo them: pemrod --undo GAME.SAV pemrod.dat" "stderr after ESC at the notice, a change pending"
expect_eq "$(file_hex GAME.SAV | cut -c1-2)" a5 "the changed byte"
expect_eq "$(file_hex pemrod.dat)" "00 00 00 00 $old_byte" "the journal"
e2e_pass
