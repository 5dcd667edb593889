# Changes made from outside while Pemrod runs: the file saved by rename
# over it, and pemrod.dat deleted, cut short or replaced. Nothing is written
# before they are noticed, the journal is put back whole from what the run
# wrote, and a discard or --undo still gives the original file back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 600 /dev/urandom >original

# edit_at COL HEX : Enter on the cell at (COL, 5), two digits, Enter.
edit_at() {
    wait_for_attr "$1" 5 2F
    send_keys Enter
    wait_for_attr "$1" 5 4F
    send_text "$2"
    send_keys Enter
    wait_for_attr $(($1 + 3)) 5 2F
}

start_with_two_edits() {
    cp original GAME.SAV
    rm -f pemrod.dat*
    e2e_start -- "$program" GAME.SAV
    wait_for_text "GAME.SAV" 2
    edit_at 12 11
    edit_at 15 22
    two_records=$(file_hex pemrod.dat)
    expect_eq "$(stat -c %s pemrod.dat)" 10 "the journal of two edits"
}

discard_and_quit() {
    send_keys Enter
    wait_for_text "Do you really want to quit"
    send_keys Enter
    exited_with 0 "$1: quitting"
}

# The file saved by another program's rename: the discard writes nothing,
# the journal is kept, and --undo puts the new file back.
start_with_two_edits
cp GAME.SAV t.tmp && mv t.tmp GAME.SAV
changed=$(file_hex GAME.SAV)
send_keys Escape
wait_for_text "Do you wish to keep changes"
send_text n
wait_for_text "The file has been replaced or deleted since it was opened."
expect_text 7 9 "Error"
wait_for_text "Nothing was written; pemrod.dat is kept, with the old bytes."
wait_for_text "After quitting, this puts them back into a file of that name:"
wait_for_text "pemrod --undo GAME.SAV pemrod.dat" 14
expect_eq "$(file_hex GAME.SAV)" "$changed" "the file saved over the open one"
discard_and_quit "after the refused discard"
expect_eq "$(file_hex pemrod.dat)" "$two_records" "the journal kept on quitting"
"$program" --undo GAME.SAV >out.txt 2>err.txt || fail "--undo after the refused discard: $(cat err.txt)"
cmp -s GAME.SAV original || fail "--undo did not put the saved file back"

# A UTF-8 name in that window shows each character as its glyph, and its
# length counts characters: this one, 41 of them, fits.
name="café_é_é_é_é_é_é_é_é_é_é_é_é_é_é_é_n.bin"
cp original "$name"
rm -f pemrod.dat*
e2e_start -- "$program" "$name"
wait_for_text "Filesize" 2
edit_at 12 11
cp "$name" t.tmp && mv t.tmp "$name"
send_keys Escape
wait_for_text "Do you wish to keep changes"
send_text n
wait_for_text "pemrod --undo '$name' pemrod.dat" 14
discard_and_quit "after the refused discard of a UTF-8 name"

# pemrod.dat deleted between two edits: put back on the next Enter, before
# the field opens; deleted again before a discard, put back before the
# playback, which gives the original back.
start_with_two_edits
rm pemrod.dat
send_keys Enter
wait_for_text "pemrod.dat has been deleted from outside."
wait_for_text "It has been put back whole from memory: 2 changes."
expect_eq "$(file_hex pemrod.dat)" "$two_records" "the journal put back on Enter"
send_keys Enter
wait_for_attr 18 5 4F
send_text 33
send_keys Enter
wait_for_attr 21 5 2F
expect_eq "$(stat -c %s pemrod.dat)" 15 "the journal after one more edit"
three_records=$(file_hex pemrod.dat)
rm pemrod.dat
send_keys Escape
wait_for_text "Do you wish to keep changes"
send_text n
wait_for_text "pemrod.dat has been deleted from outside."
wait_for_text "It has been put back whole from memory: 3 changes."
expect_eq "$(file_hex pemrod.dat)" "$three_records" "the journal put back before the discard"
cmp -s GAME.SAV original || fail "the discard after rm did not give the original back"
discard_and_quit "after rm"
[ -e pemrod.dat ] && fail "pemrod.dat is left after a whole discard"

# Cut to nothing: written again in place before the playback.
start_with_two_edits
truncate -s 0 pemrod.dat
send_keys Escape
wait_for_text "Do you wish to keep changes"
send_text n
wait_for_text "pemrod.dat has been cut short or changed from outside."
wait_for_text "It has been put back whole from memory: 2 changes."
cmp -s GAME.SAV original || fail "the discard after truncate did not give the original back"
discard_and_quit "after truncate"

# Replaced by another file: that file is moved aside, never lost, and a
# new pemrod.dat holds the records.
start_with_two_edits
printf 'not a journal' >other && mv other pemrod.dat
send_keys Enter
wait_for_text "pemrod.dat has been replaced from outside."
wait_for_text "The file found in its place is now pemrod.dat.1."
expect_eq "$(cat pemrod.dat.1)" "not a journal" "the file found in the journal's place"
expect_eq "$(file_hex pemrod.dat)" "$two_records" "the journal after the replacement"
send_keys Enter
wait_for_attr 18 5 4F
send_keys Escape
wait_for_attr 18 5 2F
send_keys Escape
wait_for_text "Do you wish to keep changes"
send_text n
wait_for_text "Do you really want to quit"
send_keys Enter
exited_with 0 "after the replacement"
cmp -s GAME.SAV original || fail "the discard after the replacement did not give the original back"

# Deleted, then a signal ends the run: the journal left behind is whole.
start_with_two_edits
rm pemrod.dat
signal_program HUP
exited_with 129 "SIGHUP after rm"
expect_eq "$(file_hex pemrod.dat)" "$two_records" "the journal SIGHUP leaves after rm"
"$program" --undo GAME.SAV >out.txt 2>err.txt || fail "--undo after SIGHUP: $(cat err.txt)"
cmp -s GAME.SAV original || fail "--undo after SIGHUP did not give the original back"
e2e_pass
