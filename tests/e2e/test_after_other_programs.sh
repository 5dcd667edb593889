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

printf 'ABCDEFGH' >GAME.SAV
e2e_start -e SHELL="$E2E_DIR/patcher.sh" -- "$program" GAME.SAV
wait_for_attr 12 5 2F
send_keys Right
wait_for_attr 15 5 2F
send_keys Right
wait_for_attr 18 5 2F
send_keys F6
expect_page_read_again
# The cursor moves on from where it stood.
send_keys Right
wait_for_attr 21 5 2F
expect_attr 18 5 1F
quit
expect_eq "$(cat GAME.SAV)" "XYCDEFGH" "the file after the shell"

# Ctrl+L at the main screen, after a change from outside.
printf 'ABCDEFGH' >GAME.SAV
e2e_start -- "$program" GAME.SAV
wait_for_attr 12 5 2F
send_keys Right
wait_for_attr 15 5 2F
send_keys Right
wait_for_attr 18 5 2F
patch 0 XY
send_keys C-l
expect_page_read_again
send_keys Left
wait_for_attr 15 5 2F
quit
e2e_pass
