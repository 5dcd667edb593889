# After another program had the terminal or changed the file: the page is
# read again when the shell returns and on Ctrl+L, with the cursor where it
# was; and the terminal's modes the drawing depends on are put back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

# patch OFFSET TEXT : writes TEXT into GAME.SAV at OFFSET, as another program would.
patch() { printf '%s' "$2" | dd of="$E2E_DIR/GAME.SAV" bs=1 seek="$1" conv=notrunc 2>/dev/null; }

# A shell that changes the file and returns at once.
cat >patcher.sh <<'SHELL'
#!/bin/sh
printf 'XY' | dd of=GAME.SAV bs=1 seek=0 conv=notrunc 2>/dev/null
SHELL
chmod +x patcher.sh

# The cursor on the third byte, the first two bytes changed from outside.
expect_page_read_again() {
    wait_for_text "58 59 43" 5
    expect_text 63 5 "XYC"
    expect_attr 12 5 1F
    expect_attr 18 5 2F
    expect_attr 65 5 2F
    expect_text 3 2 "Offset 000002"
}

# start_on_third_byte BYTES [OPTION]... : the program on GAME.SAV holding
# BYTES (e2e_start's options), the cursor moved onto the third byte.
start_on_third_byte() {
    printf '%s' "$1" >GAME.SAV
    e2e_start "${@:2}" -- "$program" GAME.SAV
    wait_for_attr 12 5 2F
    send_keys Right
    wait_for_attr 15 5 2F
    send_keys Right
    wait_for_attr 18 5 2F
}

start_on_third_byte ABCDEFGH -e SHELL="$E2E_DIR/patcher.sh"
send_keys F6
expect_page_read_again
# The cursor moves on from where it stood.
send_keys Right
wait_for_attr 21 5 2F
expect_attr 18 5 1F
quit
expect_eq "$(cat GAME.SAV)" "XYCDEFGH" "the file after the shell"

# Ctrl+L at the main screen, after a change from outside.
start_on_third_byte ABCDEFGH
patch 0 XY
send_keys C-l
expect_page_read_again
send_keys Left
wait_for_attr 15 5 2F
quit
# The modes a program may leave set: insert mode, application keypad and
# cursor keys, mouse tracking (SGR reports), focus reports, a scrolling
# region, origin mode, no autowrap.
modes_set=$'\e[4h\e[?1h\e=\e[?1000h\e[?1002h\e[?1006h\e[?1004h\e[5;10r\e[?6h\e[?7l'
printf '#!/bin/sh\nprintf '"'%s'"'\n' "$modes_set" >modes.sh
chmod +x modes.sh

modes() {
    _e2e_tmux display-message -p -t "$E2E_TARGET" \
        'insert #{insert_flag} cursor keys #{keypad_cursor_flag} keypad #{keypad_flag} mouse #{mouse_any_flag} #{mouse_sgr_flag} origin #{origin_flag} wrap #{wrap_flag} region #{scroll_region_upper}-#{scroll_region_lower}'
}
modes_as_set="insert 0 cursor keys 0 keypad 0 mouse 0 0 origin 0 wrap 1 region 0-24"
expect_modes() { _e2e_poll "$E2E_TIMEOUT" _e2e_output_is "$modes_as_set" modes || fail "$1: modes $(modes)"; }
# Into the terminal from outside, as a program writing over the screen would.
set_modes_from_outside() { printf '%s' "$modes_set" >"$(_e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_tty}')"; }

# The screen is drawn right, and its cells where they were, whatever a
# program left set.
expect_screen_whole() {
    wait_for_text "Offset 000002 / 00000002" 2
    expect_eq "$(screen_row 2)" "$(printf '%-80s' '  Offset 000002 / 00000002       Filename     GAME.SAV       Filesize 00000008')" \
        "$1: the header"
    expect_text 3 5 "000000║▒║58 59 43 44 45 46 47 48 "
    expect_attr 18 5 2F
}

start_on_third_byte XYCDEFGH -e SHELL="$E2E_DIR/modes.sh"
send_keys F6
expect_modes "back from the shell"
expect_screen_whole "back from the shell"
send_keys Up
expect_screen_whole "after a key back from the shell"

set_modes_from_outside
send_keys C-l
expect_modes "after Ctrl+L"
expect_screen_whole "after Ctrl+L"

quit

# Handing the terminal back puts them back too.
e2e_start -- "$program" GAME.SAV
wait_for_attr 12 5 2F
set_modes_from_outside
send_keys Escape
wait_for_text "Do you really want to quit"
send_keys Enter
exited_with 0 "quitting with the modes set from outside"
expect_modes "after quitting"
e2e_pass
