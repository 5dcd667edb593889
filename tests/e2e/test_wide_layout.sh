#!/usr/bin/env bash
# The wide layouts of --large, at 80x25 and at 80x24: past 16 MiB the row
# labels take 8 hexadecimal digits, past 4 GiB 10, and the header, the
# status box and the go-to-offset field grow with them; the hexadecimal
# pane moves only for 10 digits, the character pane never.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1

put() { printf '%s' "$3" | dd of="$1" bs=1 seek=$(($2)) conv=notrunc status=none; }
# Sparse: each is a hole but for its last bytes.
truncate -s $((16777216 + 256)) MID.BIN
put MID.BIN $((16777216 + 250)) "Middle"
truncate -s 5000000000 WIDE.BIN
put WIDE.BIN $((5000000000 - 4)) "Wide"
truncate -s $((1 << 40)) TIB.BIN
put TIB.BIN $(((1 << 40) - 5)) "Hello"

# check NAME SIZE : the screens of one file at the size of terminal.
check() {
    local name=$1 size=$2
    e2e_start -s "$size" -- "$program" --large "$name"
    wait_for_text "$name" 2
    expect_text 1 2 "${header[0]}"
    expect_text 1 4 "${frames[0]}"
    expect_text 1 5 "${first_row[0]}"
    expect_text 1 24 " F1 Mode  F2 Search"
    expect_text 35 1 "Pemrod v1.0a"
    send_keys End
    wait_for_text "${header[1]}" 2
    expect_text 1 20 "${last_row[0]}"
    expect_text 1 19 "■"
    expect_attr "${last_cell[0]}" 20 2F
    send_keys F4
    wait_for_text "Status" 10
    expect_text 1 12 "${status[0]}"
    expect_text 1 14 "${status[1]}"
    send_keys Enter
    wait_for_gone "Status" 10
    # The field takes every digit the offsets have, and no more.
    send_keys F8
    wait_for_text "Goto offset" 10
    type_into_field "${goto_col[0]}" 12 "${goto_digits[0]}"
    send_text "0"
    expect_text "${goto_col[0]}" 12 "${goto_digits[0]} "
    send_keys Enter
    wait_for_gone "Goto offset" 10
    wait_for_text "${header[2]}" 2
    send_keys F5
    wait_for_text "Goto n%" 10
    type_into_field 43 12 "50"
    send_keys Enter
    wait_for_gone "Goto n%" 10
    wait_for_text "${header[3]}" 2
    expect_text 1 24 " F1 Mode  F2 Search"
    quit
}

# Each file: its header at start-up, its frames and first row, its last
# row, the status box's offset and page lines at the last byte, the go-to
# field's column and a whole offset for it, and where it and 50% land.
MID_header="  Offset 00000000 / 00000000     Filename      MID.BIN       Filesize 16777472"
MID_end="Offset 010000ff / 16777471 "
MID_frames="╔════════╗╔═Hexadecimal════════════════════════════════════╗▒╔═Ascii══════════╗▒"
MID_first="▲00000000║║00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ║▒║················║▒"
MID_last="▼010000F0║║00 00 00 00 00 00 00 00 00 00 4d 69 64 64 6c 65 ║▒║··········Middle║▒"
MID_last_cell=57
MID_offset="║ Offset  - 010000ff   16777471      Percent      - 100.00 ║"
MID_page="║ Page No - 00010000   00065536                            ║"
MID_status_col=11
MID_goto_col=42
MID_goto="00fedcba"
MID_goto_landed="Offset 00fedcba / 16702650 "
MID_half="Offset 0080007f / 08388735 "

WIDE_header="  Offset 0000000000 / 0000000000 Filename     WIDE.BIN       Filesize 5000000000"
WIDE_end="Offset 012a05f1ff / 4999999999 "
WIDE_frames="╔══════════╗╔═Hexadecimal═══════════════════════════════════╗╔═Ascii══════════╗▒"
WIDE_first="▲0000000000║║00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00║║················║▒"
WIDE_last="▼012A05F1F0║║00 00 00 00 00 00 00 00 00 00 00 00 57 69 64 65║║············Wide║▒"
WIDE_last_cell=59
WIDE_offset="║ Offset  - 012a05f1ff   4999999999      Percent      - 100.00 ║"
WIDE_page="║ Page No - 00012a05f1   0019531249                            ║"
WIDE_status_col=9
WIDE_goto_col=41
WIDE_goto="0123456789"
WIDE_goto_landed="Offset 0123456789 / 4886718345 "
WIDE_half="Offset 009502f8ff / 2499999999 "

TIB_header="  Offset 0000000000 / 0000000000000 Filename      TIB.BIN Filesize 1099511627776"
TIB_end="Offset ffffffffff / 1099511627775 "
TIB_frames="$WIDE_frames"
TIB_first="$WIDE_first"
TIB_last="▼FFFFFFFFF0║║00 00 00 00 00 00 00 00 00 00 00 48 65 6c 6c 6f║║···········Hello║▒"
TIB_last_cell=59
TIB_offset="║ Offset  - ffffffffff   1099511627775      Percent      - 100.00 ║"
TIB_page="║ Page No - 00ffffffff   0004294967295                            ║"
TIB_status_col=8
TIB_goto_col=41
TIB_goto="fedcba9876"
TIB_goto_landed="Offset fedcba9876 / 1094624909430 "
TIB_half="Offset 7fffffffff / 0549755813887 "

# check NAME COLSxROWS : the screens of NAME.BIN on a terminal of that size.
check() {
    local name=$1 size=$2 v
    v() { local var="${name}_$1"; printf '%s' "${!var}"; }
    e2e_start -s "$size" -- "$program" --large "$name.BIN"
    wait_for_text "$name.BIN" 2
    expect_text 1 2 "$(v header)"
    expect_text 1 4 "$(v frames)"
    expect_text 1 5 "$(v first)"
    expect_text 1 6 "■"
    send_keys End
    wait_for_text "$(v end)" 2
    expect_text 1 20 "$(v last)"
    expect_text 1 19 "■"
    expect_attr "$(v last_cell)" 20 2F
    send_keys F4
    wait_for_text "Status" 10
    expect_text "$(v status_col)" 12 "$(v offset)"
    expect_text "$(v status_col)" 14 "$(v page)"
    send_keys Enter
    wait_for_gone "Status" 10
    # The field takes every digit the offsets have, and no more.
    send_keys F8
    wait_for_text "Goto offset" 10
    type_into_field "$(v goto_col)" 12 "$(v goto)"
    send_text "0"
    send_keys Enter
    wait_for_gone "Goto offset" 10
    wait_for_text "$(v goto_landed)" 2
    send_keys F5
    wait_for_text "Goto n%" 10
    type_into_field 43 12 "50"
    send_keys Enter
    wait_for_gone "Goto n%" 10
    wait_for_text "$(v half)" 2
    # Nothing scrolled: the title and the legend stand where they were.
    expect_text 35 1 "Pemrod v1.0a"
    expect_text 1 24 " F1 Mode  F2 Search"
    quit
}

for name in MID WIDE TIB; do
    for size in 80x25 80x24; do check "$name" "$size"; done
done
e2e_pass
