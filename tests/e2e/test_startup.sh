# Start-up: the main screen straight from the command line, the "Load a
# file" window and its refusals, and the ways out before the key loop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

head -c 300 /dev/urandom >GAME.SAV
before=$(file_hex GAME.SAV)
: >EMPTY.BIN
head -c 51201 /dev/zero >BIG.BIN
mkfifo PIPE
mkdir FOLDER
if [ "$(id -u)" = 0 ]; then
    read_only=/proc/self/exe  # even root cannot write a running program
else
    printf 'x' >RO.BIN && chmod 444 RO.BIN && read_only=RO.BIN
fi

# A good name: the main screen at once, a private journal, and a clean exit.
e2e_start -- "$program" GAME.SAV
wait_for_text "GAME.SAV" 2
expect_text 3 2 "Offset 000000"
expect_eq "$(stat -c %a:%s pemrod.dat)" "600:0" "journal mode and size"
quit
[ -e pemrod.dat ] && fail "pemrod.dat left behind after quitting"
expect_eq "$(file_hex GAME.SAV)" "$before" "target bytes"

# A UTF-8 name shows a character a cell, as its CP437 glyph or '?', and is
# shortened by characters.
while IFS='|' read -r -u 3 name shown; do
    cp GAME.SAV "$name"
    e2e_start -- "$program" "$name"
    wait_for_text "Filesize" 2
    expect_text 43 2 "$shown"
    quit
    rm -f "$name"
done 3<<'EOF'
café_n.bin|  café_n.bin
crème_brûlée_recette.bin|crème_b~.bin
€uro_日本.bin| ?uro_??.bin
EOF

# Each refusal in one window; ESC leaves without a journal.
refuse() {
    type_name "$1"
    send_keys Enter
    wait_for_text "$2" 15
    expect_text "$3" 15 "$2"
    expect_text 11 12 "$(printf '%65s' '')"
}
e2e_start -- "$program" NONE.BIN
wait_for_text "Load a file"
expect_text 33 15 "File not found"
expect_attr 33 15 1E
expect_attr 11 12 78
refuse EMPTY.BIN "File is too small" 31
refuse BIG.BIN "File is too large" 31
refuse "$read_only" "File is read-only" 31
refuse PIPE "File not found" 33
refuse FOLDER "File not found" 33
send_keys Escape
exited_with 0 "after ESC"
[ -e pemrod.dat ] && fail "ESC in the window created pemrod.dat"

# Two arguments are ignored; a FIFO or a directory on the command line is
# refused at once, without waiting for a writer.
for arguments in "GAME.SAV GAME.SAV" "PIPE" "FOLDER"; do
    # shellcheck disable=SC2086
    e2e_start -- "$program" $arguments
    wait_for_text "Load a file"
    expect_text 11 12 "$(printf '%65s' '')"
    send_keys Escape
    exited_with 0 "for $arguments"
done
expect_text 1 15 "$(printf '%80s' '')"  # the window is not on the restored screen

# With no argument, a typed name is tried and accepted.
e2e_start -- "$program"
wait_for_text "Load a file"
type_name GAME.SAV
send_keys Enter
wait_for_text "GAME.SAV" 2
quit

# No journal can be made: a failure, told on stderr after the terminal is
# given back, and nothing on stdout.
mkdir pemrod.dat
e2e_start -- sh -c 'exec "$0" GAME.SAV 2>err.txt' "$program"
exited_with 1 "without a journal"
expect_eq "$(cat err.txt)" "Sorry, can't create log file. Disk may be write protected. Check it out" "stderr"
expect_text 1 1 "$(printf '%80s' '')"
e2e_start -- "$program" GAME.SAV
exited_with 1 "without a journal, stderr on the terminal"
expect_text 1 1 "Sorry, can't create log file. Disk may be write protected. Check it out"
expect_text 1 2 "$(printf '%80s' '')"
rmdir pemrod.dat
expect_eq "$(file_hex GAME.SAV)" "$before" "target bytes"

# A closed stderr is filled, so the target never takes descriptor 2.
e2e_start -- sh -c 'exec "$0" GAME.SAV 2>&-' "$program"
wait_for_text "GAME.SAV" 2
expect_eq "$(readlink "/proc/$(program_pid)/fd/2")" /dev/null "descriptor 2"
quit

# Without a terminal nothing is opened: a reason and status 1.
message=$("$program" GAME.SAV </dev/null 2>&1 >/dev/null)
expect_eq "$?" 1 "exit status without a terminal"
expect_eq "$message" "Pemrod needs a terminal for its input and output." "message"
[ -e pemrod.dat ] && fail "pemrod.dat created without a terminal"

# A TERM with control bytes in it is quoted escaped, never sent raw.
e2e_start -- sh -c 'TERM=$(printf "x\033]0;T\007") exec "$0" GAME.SAV 2>err.txt' "$program"
exited_with 1 "an unknown TERM with control bytes"
expect_eq "$(cat err.txt)" 'Unknown terminal type "x\x1b]0;T\x07".' "the message for it"
e2e_pass
