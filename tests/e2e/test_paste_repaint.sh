#!/usr/bin/env bash
# Pasting into a field and into the key loop as tmux pastes (bracketed),
# bracketed paste switched off for the shell and after the program, and
# Ctrl+L repainting a screen that something else wrote over.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >DATA.BIN

if ! has_bracketed_paste; then
    echo "SKIP: $(_e2e_term) has no bracketed paste"
    exit 0
fi

# paste TEXT : as a terminal pastes it, between brackets when the program asked for them.
paste() {
    _e2e_tmux set-buffer -b e2e -- "$1"
    _e2e_tmux paste-buffer -p -d -b e2e -t "$E2E_TARGET"
}

# send_read HEX... : sends the bytes and waits until the program has read
# them all: nothing on screen shows a paste that has not ended yet. The
# program reads nothing but the terminal meanwhile.
bytes_read() { awk '/^rchar:/ { print $2 }' "/proc/$(program_pid)/io"; }
_read_at_least() { [ "$(bytes_read)" -ge "$1" ]; }
send_read() {
    local before
    before=$(bytes_read)
    send_bytes "$@"
    _e2e_poll "$E2E_TIMEOUT" _read_at_least $((before + $#)) || fail "the program did not read $*"
}

# After the program the same pane runs cat, whose echo shows whether the
# brackets are still asked for.
e2e_start -e SHELL=/bin/sh -e "PS1=paste> " -- sh -c '"$0" DATA.BIN; echo AFTER; exec cat' "$program"
wait_for_text "0000F0" 20

# The whole paste goes into the hex pattern, typed by its rules.
open_hex_search
paste "4142"
wait_for_text "41 42 " 12
expect_text 12 12 "41 42 "
expect_eq "$(cursor_position)" "18 12" "cursor after the paste"

# Ctrl+L paints again what another program wrote over, in a field as in
# the key loop below, and the field goes on where it was.
tty=$(_e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_tty}')
spoil() { printf '\033[8;20HSPOILED BY ANOTHER PROGRAM\033[2J\033[12;30HSPOILED' >"$tty"; }
# What the user sees: every character, and the colours of the title and
# legend bars, the backdrop, a page cell, the cursor cell, the window, its
# field and its shadow. The colour a blank is drawn in is not seen.
looks() {
    local cell
    screen
    for cell in "1 1" "2 24" "1 3" "15 6" "12 5" "8 11" "20 12" "76 14" "30 17"; do
        # shellcheck disable=SC2086
        printf '%s:%s ' "$cell" "$(cell_attr $cell)"
    done
}
in_field=$(looks)
spoil
wait_for_text "SPOILED" 12
send_keys C-l
wait_for_gone "SPOILED"
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$in_field" looks || fail "Ctrl+L did not repaint the field"
expect_eq "$(cursor_position)" "18 12" "cursor after Ctrl+L"
send_text "4"
wait_for_text "41 42 4" 12
send_keys Escape
wait_for_gone "Hex Search" 10

# A paste that the size notice cuts in two still ends with its closing
# bracket: what came before the notice is typed in, the rest is dropped,
# and the field takes keys again once the screen is back.
# A paste of which nothing comes for two seconds is cut, so the program is
# held while the terminal shrinks, however long a busy machine takes to.
open_hex_search
pid=$(program_pid)
send_read 1b 5b 32 30 30 7e 34 31  # the first half read before the terminal shrinks
kill -STOP "$pid"
resize_screen 70 20
kill -CONT "$pid"
wait_for_text "this terminal is 70x20" 1
send_read 34 32 1b 5b 32 30 31 7e
resize_screen 80 25
wait_for_text "Hex Search" 10
wait_for_text "41 " 12
send_text "5"
wait_for_text "41 5" 12
expect_text 12 12 "41 5 "
send_keys Escape
wait_for_gone "Hex Search" 10

# One begun at the notice is dropped to its end, also the part that comes
# once the screen is back: none of it is typed in, its Enter takes nothing.
open_hex_search
resize_screen 70 20
wait_for_text "this terminal is 70x20" 1
send_read 1b 5b 32 30 30 7e 34 31
resize_screen 80 25
wait_for_text "Hex Search" 10
send_read 34 32 0d
send_read 34 33 1b 5b 32 30 31 7e
send_text "5"
wait_for_text "Hex 5" 12
expect_text 12 12 "5    "
send_keys Escape
wait_for_gone "Hex Search" 10

# In the key loop a paste that names no bytes is refused whole: its
# characters edit nothing, its Enter opens no field.
before=$(looks)
paste $'4g\r'
press_until Right "000001 / 00000001" 2
press_until Left "000000 / 00000000" 2
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" looks || fail "the paste changed the screen"
expect_eq "$(file_hex DATA.BIN | cut -c1-11)" "00 01 02 03" "file bytes after the paste"

# In the key loop too.
spoil
wait_for_text "SPOILED" 12
send_keys C-l
wait_for_gone "SPOILED"
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" looks || fail "Ctrl+L did not repaint the screen"

# Also when the other program left the line-drawing set chosen in place of
# text (ESC ( 0, as a binary file sent to the screen may): letters are
# drawn as letters again.
printf '\033(0\033[5;20HSPOILED' >"$tty"
wait_for_text "SPOILED" 5
send_keys C-l
wait_for_gone "SPOILED"
_e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$before" looks || fail "Ctrl+L did not repaint the screen"
expect_eq "$(drawn_text 1 1 80)" "$(printf '%34s%s%34s' '' 'Pemrod v1.0a' '')" "the title after Ctrl+L"

# The shell gets the terminal without bracketed paste.
send_keys F6
wait_for_text "paste> " 3
paste "echo pasted-in-shell"
wait_for_text "paste> echo pasted-in-shell" 3
screen | grep -qF "200~" && fail "the shell got a bracketed paste"
send_keys Enter
send_text "exit"
send_keys Enter
wait_for_text "Filesize" 2

# Nor does anything after the program.
send_keys Escape
wait_for_text "Do you really want to quit"
send_keys Enter
wait_for_text "AFTER"
paste "after-the-program"
wait_for_text "after-the-program"
screen | grep -qF "200~" && fail "bracketed paste stayed on after the program"

e2e_pass
