# The byte 7F: a paste writes it in the Ascii pane (where the terminal marks
# pastes), the Hexadecimal pane writes it as any byte, and the key that
# sends 7F stays Backspace in the Ascii pane's field and in typing mode.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 300 /dev/zero >DATA.BIN
first_bytes() { file_hex DATA.BIN | cut -c1-17; }

e2e_start -- "$program" DATA.BIN
wait_for_attr 12 5 2F
send_keys F1
wait_for_attr 63 5 2F

if has_bracketed_paste; then
    _e2e_tmux set-buffer -b e2e -- $'A\x7fB'
    _e2e_tmux paste-buffer -p -d -b e2e -t "$E2E_TARGET"
    wait_for_attr 66 5 2F
    expect_eq "$(first_bytes)" "41 7f 42 00 00 00" "a paste with 7F in the Ascii pane"
    expect_text 12 5 "41 7f 42"
    send_keys Home
    wait_for_attr 63 5 2F
fi

# Enter, then the key that sends 7F: a beep, and the field waits on.
send_keys Right Right Right
wait_for_attr 66 5 2F
send_keys Enter
wait_for_attr 66 5 4F
send_keys BSpace
send_text "~"
wait_for_attr 67 5 2F
expect_eq "$(file_hex DATA.BIN | cut -c10-11)" "7e" "the field after Backspace and a tilde"

# Typing mode: the same key writes nothing.
send_keys IC
wait_for_text "Typing" 1
send_keys BSpace
send_text "z"
wait_for_attr 68 5 2F
expect_eq "$(file_hex DATA.BIN | cut -c10-14)" "7e 7a" "typing mode after Backspace and z"
send_keys Escape
wait_for_gone "Typing" 1

# The Hexadecimal pane writes 7F as any byte.
send_keys F1
wait_for_attr 27 5 2F
send_keys Enter
wait_for_attr 27 5 4F
send_text "7f"
send_keys Enter
wait_for_attr 30 5 2F
expect_eq "$(file_hex DATA.BIN | cut -c16-17)" "7f" "7f typed in the Hexadecimal pane"

send_keys Escape
wait_for_text "Save changes"
send_text y
wait_for_text "Do you really want to quit"
send_keys Enter
exited_with 0 "quitting"
e2e_pass
