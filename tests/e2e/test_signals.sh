# Every signal whose default action would end the program: the terminal's
# modes and its primary screen come back, and the status is 128 + signal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 300 /dev/urandom >GAME.SAV
# Many runs one after the other: a session that stays keeps the server from
# exiting between them, as a busy machine may not have it gone in time.
E2E_TARGET=keeper e2e_start -- sleep 600

# The program runs between two readings of the terminal's modes.
start_between_modes() {
    rm -f modes.before modes.after
    e2e_start -- sh -c 'stty -g >modes.before; "$0" "$@"; status=$?; stty -g >modes.after; exit $status' \
        "$program" "$@"
}

alternate_screen_on() { _e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on}'; }

# The shell writes modes.after just after the line the test waits for.
_modes_after_written() { [ -s modes.after ]; }
expect_terminal_back() {
    _e2e_poll "$E2E_TIMEOUT" _modes_after_written || fail "$1: the shell wrote no modes.after"
    expect_eq "$(cat modes.after)" "$(cat modes.before)" "$1: terminal modes"
    expect_eq "$(alternate_screen_on)" 0 "$1: alternate screen"
}

for name in USR1 USR2 ALRM VTALRM XCPU XFSZ PIPE PROF IO SYS TRAP STKFLT PWR INT RTMIN RTMAX-1; do
    start_between_modes GAME.SAV
    wait_for_attr 12 5 2F
    expect_eq "$(alternate_screen_on)" "$(has_alternate_screen && echo 1 || echo 0)" \
        "SIG$name: alternate screen while running"
    signal_program "$name"
    number=$(kill -l "$name")
    exited_with $((128 + number)) "SIG$name"
    expect_terminal_back "SIG$name"
    [ -e pemrod.dat ] && fail "SIG$name: pemrod.dat left behind with nothing changed"
done

# SIGXFSZ from the program's own write past the file-size limit is no
# signal from outside: that write fails, the program says so and runs on.
head -c 3000 /dev/zero >LIMIT.SAV
e2e_start -- bash -c 'ulimit -f 1; exec "$0" "$@"' "$program" LIMIT.SAV
wait_for_attr 12 5 2F
send_keys End
wait_for_attr 33 16 2F
send_keys Enter
wait_for_attr 33 16 4F
send_text "41"
send_keys Enter
wait_for_text "File too large"
send_keys Enter
wait_for_gone "File too large"
expect_eq "$(file_hex LIMIT.SAV | tr -d ' ' | tr -d 0)" "" "the file past the limit"
quit

# Ctrl+Z stops the program as the terminal's suspend key would: the shell
# has the terminal as it was, and fg brings the screen back whole. The
# modes are read before the shell says so, so the test waits on them.
e2e_start -- bash -c 'set -m; stty -g >modes.before; "$0" "$@"; status=$?; stty -g >modes.after
    echo "STOPPED $status"; read -r line; fg' "$program" GAME.SAV
wait_for_attr 12 5 2F
send_keys Right
wait_for_attr 15 5 2F
send_keys C-z
wait_for_text "STOPPED 148"
expect_terminal_back "Ctrl+Z"
send_keys Enter
wait_for_attr 15 5 2F
expect_text 3 2 "Offset 000001"
send_keys Right
wait_for_attr 18 5 2F
quit

# In the "Load a file" window too.
start_between_modes
wait_for_text "Load a file"
signal_program USR1
exited_with $((128 + $(kill -l USR1))) "SIGUSR1 in the Load a file window"
expect_terminal_back "SIGUSR1 in the Load a file window"

# With a change pending the journal stays, as for SIGTERM.
old_byte=$(file_hex GAME.SAV | cut -c1-2)
start_between_modes GAME.SAV
change_first_byte 5a
signal_program ALRM
exited_with $((128 + $(kill -l ALRM))) "SIGALRM with a change pending"
expect_terminal_back "SIGALRM with a change pending"
# At the top once the alternate screen is left; without one, below the
# program's last screen.
row=$(screen | grep -n -m1 -F "Pemrod: ended by a signal" | cut -d: -f1)
has_alternate_screen && expect_eq "$row" 1 "the row of the line SIGALRM leaves"
expect_eq "$(screen | sed -n "${row:-1},$((${row:-1} + 1))p" | tr -d '\n' | sed 's/ *$//')" \
    "Pemrod: ended by a signal; the changes stay in GAME.SAV and their old bytes are in pemrod.dat. To undo them: pemrod --undo GAME.SAV pemrod.dat" \
    "the line SIGALRM leaves on stderr"
expect_eq "$(file_hex pemrod.dat)" "00 00 00 00 $old_byte" "the journal after SIGALRM"
# The command it names puts the byte back.
(cd "$E2E_DIR" && "$program" --undo GAME.SAV pemrod.dat >/dev/null) || fail "the --undo the line names failed"
expect_eq "$(file_hex GAME.SAV | cut -c1-2)" "$old_byte" "the byte after that --undo"

# A name with control bytes reaches stderr escaped: raw, it would retitle
# and clear the user's terminal.
name=$'\e]0;PWNED\a\e[2J.SAV'
cp GAME.SAV "$name"
# A glob hands the name over: the pane's shell might not read $'...'.
e2e_start -- sh -c 'exec "$0" *PWNED* 2>err.txt' "$program"
change_first_byte 5a
signal_program TERM
exited_with 143 "SIGTERM on a file with control bytes in its name"
grep -q $'[\x01-\x09\x0b-\x1f\x7f]' err.txt && fail "a raw control byte on stderr: $(od -c err.txt)"
grep -qF 'the changes stay in \x1b]0;PWNED\x07\x1b[2J.SAV and' err.txt ||
    fail "stderr does not name the file escaped: $(cat err.txt)"
# The command it names, typed into bash, puts the byte back.
undo_command=$(sed 's/.*To undo them: //' err.txt)
PATH="$(dirname "$program"):$PATH" bash -c "$undo_command" >/dev/null || fail "\"$undo_command\" failed"
cmp -s GAME.SAV "$name" || fail "\"$undo_command\" did not put the byte back"
e2e_pass
