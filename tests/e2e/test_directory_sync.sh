# The directory that holds pemrod.dat cannot be synced (an I/O error
# injected by strace): after the first record it is told as any failed sync
# is, and the byte is not written, so a power cut cannot lose the record of
# a changed byte with the journal's name; after an earlier run's journal is
# moved aside, the user is told that its new name may not last.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here"
    exit 0
fi
head -c 600 /dev/urandom >GAME.SAV
cp GAME.SAV original

# Only the directory's own descriptor is matched, so the journal's and the
# file's syncs go through.
e2e_start -- strace -f -qq -o /dev/null -P "$(realpath .)" -e trace=fsync -e inject=fsync:error=EIO:when=1 \
    "$program" GAME.SAV
wait_for_attr 12 5 2F
send_keys Enter
wait_for_attr 12 5 4F
send_text "41"
send_keys Enter
wait_for_text "The old value could not be recorded in pemrod.dat."
wait_for_text "(Input/output error)"
wait_for_text "The byte was not changed."
cmp -s GAME.SAV original || fail "the byte was written"
expect_eq "$(stat -c %s pemrod.dat)" 0 "the journal after the failed sync"

# Once the directory syncs again the same edit goes through.
send_keys Enter
wait_for_gone "The byte was not changed."
change_first_byte 41
expect_eq "$(file_hex GAME.SAV | cut -c1-2)" 41 "the byte after the second try"
expect_eq "$(stat -c %s pemrod.dat)" 5 "the journal after the second try"
send_keys Escape
wait_for_text "Save changes"
send_text y
wait_for_text "Do you really want to quit"
send_keys Enter
exited_with 0 "quitting"

# An earlier run's journal moved aside at start-up.
printf '\0\0\0\0\1' >pemrod.dat
e2e_start -- strace -f -qq -o /dev/null -P "$(realpath .)" -e trace=fsync -e inject=fsync:error=EIO:when=1 \
    "$program" GAME.SAV
wait_for_text "Earlier changes kept"
send_keys Enter
wait_for_text "The disk did not confirm pemrod.dat.1 as its new name."
wait_for_text "(Input/output error)"
send_keys Enter
wait_for_gone "did not confirm"
expect_eq "$(file_hex pemrod.dat.1)" "00 00 00 00 01" "the journal moved aside"
quit
e2e_pass
