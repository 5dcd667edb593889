# One file, one Pemrod: a second run on the same file, from another
# directory, is refused in the "Load a file" window while the first holds it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
mkdir first second
head -c 300 /dev/urandom >GAME.SAV
before=$(file_hex GAME.SAV)

e2e_start -d first -- "$program" ../GAME.SAV
wait_for_text "GAME.SAV" 2

E2E_TARGET=other
e2e_start -d second -- "$program" ../GAME.SAV
wait_for_text "Load a file"
wait_for_text "File is in use" 15
expect_text 33 15 "File is in use"
expect_attr 33 15 1E
expect_text 11 12 "$(printf '%65s' '')"
[ -e second/pemrod.dat ] && fail "the refused run made a journal"
# Tried again while the first still runs: refused again.
type_name ../GAME.SAV
send_keys Enter
wait_for_gone "../GAME.SAV" 12
expect_text 33 15 "File is in use"

# Once the first has quit the name is taken.
E2E_TARGET=main
quit
E2E_TARGET=other
type_name ../GAME.SAV
send_keys Enter
wait_for_text "GAME.SAV" 2
send_keys Enter
wait_for_attr 12 5 4F
send_text "7f"
send_keys Enter
wait_for_attr 15 5 2F

# Any other program holding the lock keeps Pemrod out as well.
E2E_TARGET=main
e2e_start -d first -- "$program" ../GAME.SAV
wait_for_text "File is in use" 15
send_keys Escape
exited_with 0 "ESC after the refusal"
[ -e first/pemrod.dat ] && fail "the refused run left a journal"

E2E_TARGET=other
send_keys Escape
wait_for_text "Do you wish to keep changes"
send_text n
wait_for_text "Do you really want to quit"
send_keys Enter
exited_with 0 "the second run, after discarding"
expect_eq "$(file_hex GAME.SAV)" "$before" "the file after the discard"

# A viewer (-r) neither minds an editor's lock nor takes one: it opens the
# file an editor has, and an editor opens the file it views.
E2E_TARGET=main
e2e_start -d first -- "$program" ../GAME.SAV
wait_for_text "GAME.SAV" 2
E2E_TARGET=other
e2e_start -d second -- "$program" -r ../GAME.SAV
wait_for_text "GAME.SAV" 2
wait_for_text "Read-only" 1
quit
E2E_TARGET=main
quit
E2E_TARGET=other
e2e_start -d second -- "$program" -r ../GAME.SAV
wait_for_text "Read-only" 1
E2E_TARGET=main
e2e_start -d first -- "$program" ../GAME.SAV
wait_for_text "GAME.SAV" 2
expect_eq "$(screen | grep -c 'File is in use')" 0 "an editor beside a viewer refused"
quit
E2E_TARGET=other
quit

if command -v flock >/dev/null; then
    E2E_TARGET=main
    flock -o GAME.SAV sleep 30 &  # -o: the lock is flock's alone, not the sleep's
    holder=$!
    _e2e_poll 5 sh -c '! flock -n GAME.SAV true' || fail "flock did not take the lock"
    e2e_start -- "$program" GAME.SAV
    wait_for_text "File is in use" 15
    kill $(pgrep -P "$holder") "$holder"
    wait "$holder" 2>/dev/null
    type_name GAME.SAV
    send_keys Enter
    wait_for_text "GAME.SAV" 2
    quit
fi
e2e_pass
