# A journal knows the file it was made for: --undo refuses to put it into
# another unless forced, and the window for a kept journal names the file.
# The identity survives a killed run, a move and cp -a.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
printf 'ABCDEF' >LS.BIN
printf 'UVWXYZ' >SVC2
cp LS.BIN ls_original

undo() {
    "$program" --undo "$@" </dev/null >out.txt 2>err.txt
    status=$?
}

# A run on LS.BIN killed with its first byte changed to 0x41.
e2e_start -- "$program" LS.BIN
wait_for_attr 12 5 2F
change_first_byte 5A
signal_program KILL
wait_for_exit || fail "the run did not end on SIGKILL"

# The next run, on another file, says whose the journal it moves aside is.
e2e_start -- "$program" SVC2
wait_for_text "Earlier changes kept"
expect_text 8 13 "To undo them:  pemrod --undo LS.BIN pemrod.dat.1"
expect_text 8 14 "They belong to $(realpath LS.BIN)."
send_keys Enter
wait_for_gone "Earlier changes kept"
quit

# Into the other file it is refused, and both stay as they were.
undo SVC2 pemrod.dat.1
expect_eq "$status" 1 "another file: exit status"
expect_eq "$(cat err.txt)" "pemrod: pemrod.dat.1 was made for $(realpath LS.BIN), not for SVC2; nothing was written. To put it into SVC2 all the same: pemrod --undo --force SVC2 pemrod.dat.1" \
    "another file: stderr"
[ -s out.txt ] && fail "another file: wrote on stdout: $(cat out.txt)"
expect_eq "$(cat SVC2)" UVWXYZ "another file: the file"
expect_eq "$(file_hex pemrod.dat.1)" "00 00 00 00 41" "another file: the journal"

# A copy made with cp -a and a journal moved elsewhere still know it.
mkdir kept
cp -a pemrod.dat.1 COPY
mv pemrod.dat.1 kept/MOVED
undo SVC2 COPY
expect_eq "$status" 1 "a copy made with cp -a: exit status"
undo LS.BIN kept/MOVED
expect_eq "$status" 0 "the moved journal into its file: exit status"
[ -s err.txt ] && fail "the moved journal: wrote on stderr: $(cat err.txt)"
cmp -s LS.BIN ls_original || fail "the moved journal did not put LS.BIN back"

# The file put back under its name by a copy is still the file it was made for.
cp COPY AGAIN
cp -a COPY AGAIN_KEPT
printf 'ZBCDEF' >new && mv new LS.BIN
undo LS.BIN AGAIN_KEPT
expect_eq "$status" 0 "the file replaced under its name: exit status"
cmp -s LS.BIN ls_original || fail "the file replaced under its name was not put back"

# --force puts it where it is told.
undo --force SVC2 COPY
expect_eq "$status" 0 "forced: exit status"
expect_eq "$(cat SVC2)" AVWXYZ "forced: the file"
[ -e COPY ] && fail "forced: the journal stayed"

# One that does not say (a plain copy, or an older Pemrod's) goes in, with a warning.
undo SVC2 AGAIN
expect_eq "$status" 0 "no identity: exit status"
expect_eq "$(cat err.txt)" "pemrod: AGAIN does not say which file it was made for; it goes into SVC2 as asked." \
    "no identity: stderr"
expect_eq "$(cat out.txt)" "pemrod: 1 byte put back into SVC2 from AGAIN; AGAIN deleted." "no identity: stdout"
e2e_pass
