#!/usr/bin/env bash
# Ctrl+W on the real program: the whole file and a selection saved, a file
# there replaced only after the question and keeping its mode, every name
# that must not be written refused, and a save from a read-only run.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")

python3 -c 'import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(600)))' >"$E2E_DIR/DATA.BIN"
cd "$E2E_DIR" || exit 1
# bytes_of FILE OFFSET COUNT : the file's bytes there, as file_hex gives them.
bytes_of() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

start_on_data() {
    cp DATA.BIN SAVE.BIN
    e2e_start -- "$program" SAVE.BIN
    wait_for_attr 12 5 2F
}

# Ctrl+W's window; type_name NAME types NAME into its field and presses Enter.
open_save() {
    send_keys C-w
    wait_for_text "Save to a file" 9
}
type_name() {
    type_into_field 11 13 "$1"
    send_keys Enter
}
# The window that says the bytes went, closed with Enter.
saw_saved() {
    wait_for_text "$1" 12
    send_keys Enter
    wait_for_gone "Saved" 10
}

start_on_data
# Nothing selected: the whole file.
open_save
wait_for_text "The whole file, 600 bytes" 11
type_name WHOLE.BIN
saw_saved "600 bytes went to"
cmp -s DATA.BIN WHOLE.BIN || fail "WHOLE.BIN is not the whole file"
expect_eq "$(stat -c %a WHOLE.BIN)" "$(printf '%o' $((0666 & ~$(umask))))" "a new file's mode"
ls -a | grep -q 'pemrod-' && fail "a temporary file is left: $(ls -a)"

# Bytes 0x10 to 0x21 selected.
send_keys Down
wait_for_attr 12 6 2F
send_keys C-Space
wait_for_text "Selected 1 byte" 1
send_keys Down Right
wait_for_text "Selected 18 bytes" 1
open_save
wait_for_text "The 18 bytes from 000010 to 000021" 11
type_name PART.BIN
saw_saved "18 bytes went to"
expect_eq "$(file_hex PART.BIN)" "$(bytes_of DATA.BIN 16 18)" "the part saved"

# Saved over PART.BIN: no keeps it, yes replaces it with its mode kept.
chmod 0640 PART.BIN
send_keys Escape
wait_for_gone "Selected" 1
open_save
type_name PART.BIN
wait_for_text "Replace the file there (y/n) ?" 12
send_text n
wait_for_text "Save to a file" 9
expect_eq "$(stat -c %s PART.BIN)" 18 "PART.BIN after no"
type_name PART.BIN
wait_for_text "Replace the file there (y/n) ?" 12
send_text y
saw_saved "600 bytes went to"
cmp -s DATA.BIN PART.BIN || fail "PART.BIN was not replaced by the whole file"
expect_eq "$(stat -c %a PART.BIN)" 640 "the replaced file's mode"

# Names never written: the file itself (by another name too), the journal,
# a directory, a FIFO, a link, a file another program holds locked.
mkdir sub
mkfifo pipe
ln -s WHOLE.BIN link
ln SAVE.BIN other-name
cp DATA.BIN HELD.BIN
# One process holds the lock, so that ending it lets the lock and the
# test's output go.
python3 -c 'import fcntl, time; f = open("HELD.BIN"); fcntl.flock(f, fcntl.LOCK_EX); time.sleep(600)' \
    >/dev/null 2>&1 &
holder=$!
_e2e_held() { ! flock -n HELD.BIN true; }
_e2e_poll "$E2E_TIMEOUT" _e2e_held || fail "HELD.BIN was not locked"
trap 'kill "$holder" 2>/dev/null; _e2e_cleanup' EXIT
open_save
for refused in "SAVE.BIN:That is the file being edited" "other-name:That is the file being edited" \
    "pemrod.dat:That is an undo journal" "sub:Not a regular file" "pipe:Not a regular file" \
    "link:Not a regular file" "HELD.BIN:File is in use"; do
    type_name "${refused%%:*}"
    wait_for_text "${refused#*:}" 15
done
send_keys Escape
wait_for_gone "Save to a file" 9
kill "$holder"
cmp -s DATA.BIN SAVE.BIN || fail "the file changed"
cmp -s DATA.BIN HELD.BIN || fail "the locked file changed"
expect_eq "$(readlink link)" WHOLE.BIN "the link"
[ -p pipe ] || fail "the FIFO went"
expect_eq "$(ls -a | grep -c pemrod-)" 0 "temporary files left"
send_keys Escape
wait_for_text "Do you really want to quit" 12
send_text y
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# A read-only run saves as well.
cp DATA.BIN SAVE.BIN
e2e_start -- "$program" -r SAVE.BIN
wait_for_attr 12 5 2F
open_save
type_name COPY.BIN
saw_saved "600 bytes went to"
cmp -s DATA.BIN COPY.BIN || fail "the read-only run's copy"
e2e_pass
