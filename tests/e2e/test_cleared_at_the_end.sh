#!/usr/bin/env bash
# Where the terminal has no alternate screen (the Linux console, vt220, or
# any terminal with it switched off, as this tmux has), the ways out the user
# chooses leave the screen cleared, cursor at the top left: nothing of the
# program's last screen, nor of what stood there before it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

echo "set -g alternate-screen off" >>"$E2E_DIR/.tmux.conf"
printf 'ABC' >"$E2E_DIR/GAME.SAV"

_blank() { [ -z "$(screen | tr -d ' \n')" ]; }
# expect_cleared WHAT : every cell blank, the cursor at the top left.
expect_cleared() {
    _e2e_poll "$E2E_TIMEOUT" _blank || fail "the screen after $1 is not cleared"
    expect_eq "$(cursor_position)" "1 1" "the cursor after $1"
}

# start TERM [FILE] : the program below a line it must clear away too.
start() {
    e2e_start -t "$1" -- sh -c 'echo BEFORE-THE-PROGRAM; "$@"' sh "$program" ${2:+"$2"}
}

for term in linux vt220 tmux-256color xterm-256color; do
    start "$term" GAME.SAV
    wait_for_text "GAME.SAV" 2
    quit
    expect_cleared "a confirmed quit on $term"
done

# ESC in the file window.
start linux
wait_for_text "Load a file"
send_keys Escape
exited_with 0 "ESC in the file window"
expect_cleared "ESC in the file window"
# ESC at the notice of a terminal too small, nothing changed: a quit.
e2e_start -t linux -s 60x20 -- sh -c 'echo BEFORE-THE-PROGRAM; "$@"' sh "$program" GAME.SAV
wait_for_text "Pemrod needs 80x24"
send_keys Escape
exited_with 0 "ESC at the size notice"
expect_cleared "ESC at the size notice"
e2e_pass
