# Ways out from outside: a second run in the same directory, and signals.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 300 /dev/urandom >GAME.SAV

# A second run in the same directory says so and leaves the first one's
# journal as it was, while the first goes on.
e2e_start -- "$program" GAME.SAV
wait_for_text "GAME.SAV" 2
printf '\007\000\000\000\101' >>pemrod.dat  # a record, as an edit leaves one
journal=$(file_hex pemrod.dat)
E2E_TARGET=second
e2e_start -- "$program" GAME.SAV
exited_with 0 "the second run"
wait_for_text "Pemrod is already running in this directory (pemrod.dat is in use)."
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
e2e_pass
