#!/usr/bin/env bash
# The tools on the real terminal: the shell and its way back, a shell that
# cannot start, and the status, go-to and help windows.
source "$(dirname "$0")/lib.sh"
program=$1

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"

start_on_data() {
    e2e_start "$@" -- "$program" DATA.BIN
    wait_for_text "Filesize" 2
    wait_for_text "0000F0" 20
}


# F6 with a real shell: two bars, the prompt on row 3, Ctrl+C does not end
# the editor, and after exit the screen is as it was.
start_on_data -e SHELL=/bin/sh -e "PS1=tools> "
before=$(screen -e)
send_keys F6
wait_for_text "Type exit to return to Pemrod ...." 2
# The word a Linux shell understands, in the line's own layout.
expect_eq "$(screen_row 2)" "$(printf '%23s%s%23s' '' 'Type exit to return to Pemrod ....' '')" "the banner"
expect_text 1 1 "Pemrod v1.0a "
expect_attr 1 1 4F
expect_attr 80 1 4F
expect_attr 24 2 1F
expect_attr 80 2 1F
wait_for_text "tools> " 3
expect_text 1 3 "tools> "
send_keys C-c
send_text "echo still here"
send_keys Enter
wait_for_text "still here"
send_text "exit"
send_keys Enter
wait_for_text "Filesize" 2
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" screen -e ||
    fail "the screen after the shell differs from the one before"

# F4, F5, F7 on the same run.
send_keys Right
wait_for_text "000001 / 00000001" 2
send_keys F4
wait_for_text "Status" 10
expect_text 24 12 "000001   00000001"
expect_text 62 12 "0.10"
expect_text 62 13 "No "
send_keys Enter
wait_for_gone "Status" 10
send_keys F5
wait_for_text "Goto n%" 10
type_into_field 43 12 "101"
send_keys Enter
wait_for_text "Value too big!" 14
type_into_field 43 12 "50"
send_keys Enter
wait_for_gone "Goto n%" 10
wait_for_text "0001f3" 2
expect_text 19 2 "00000499"
expect_attr 21 20 2F
send_keys F7
wait_for_text "Help / About" 4
expect_text 35 6 "Pemrod v1.0a"
expect_attr 35 6 24
expect_text 5 12 "For full instructions, please read the MANUAL.DOC file you received with"
send_keys Enter
wait_for_gone "Help / About" 4
send_keys Escape
wait_for_text "Quit?" 10
send_keys Enter
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# A shell that is not there: the error window, and Enter puts the screen back.
start_on_data -e SHELL=/nonexistent/shell
before=$(screen -e)
send_keys F6
wait_for_text "Can't find COMMAND.COM" 13
expect_text 25 10 "Error"
expect_attr 30 13 4F
send_keys Enter
wait_for_gone "Can't find COMMAND.COM" 13
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" screen -e ||
    fail "the screen after the error window differs from the one before"
send_keys Escape
wait_for_text "Quit?" 10
send_keys Enter
wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"

# A program run from the shell may leave the alternate screen (less and man
# do on their way out) and the line-drawing set chosen: coming back takes the
# terminal again, so the screen is drawn as text on the alternate screen and
# quitting shows what stood there before the program.
if has_alternate_screen; then
    e2e_start -e SHELL=/bin/sh -e "PS1=tools> " -- sh -c 'echo PRIMARY-MARK; "$0" DATA.BIN' "$program"
    wait_for_text "0000F0" 20
    send_keys F6
    wait_for_text "tools> " 3
    send_text "printf '\033[?1049l\033(0'; echo LEFT-BY-A-CHILD"
    send_keys Enter
    wait_for_text "LEFT-BY-A-CHILD"
    send_text "exit"
    send_keys Enter
    wait_for_text "Filesize" 2
    expect_eq "$(_e2e_tmux display-message -p -t "$E2E_TARGET" '#{alternate_on}')" 1 "the alternate screen after the shell"
    expect_eq "$(drawn_text 1 1 80)" "$(printf '%34s%s%34s' '' 'Pemrod v1.0a' '')" "the title after the shell"
    send_keys Escape
    wait_for_text "Quit?" 10
    send_keys Enter
    wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"
    expect_text 1 1 "PRIMARY-MARK"
fi

e2e_pass
