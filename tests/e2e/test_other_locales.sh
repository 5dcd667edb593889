#!/usr/bin/env bash
# Without UTF-8 (the C locale, Latin-1) the scroll bar still shows where the
# cursor stands: the marker, the track, the two arrows and the backdrop all
# differ, drawn from the terminal's line-drawing set where it has one, as
# ASCII stand-ins where it has none.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")

head -c 51200 /dev/zero >"$E2E_DIR/DATA.BIN"

# scroll_bar : backdrop, up arrow, marker row, track row, down arrow.
scroll_bar() {
    printf '%s %s %s %s %s' "$(cell_char 1 3)" "$(cell_char 2 5)" "$(cell_char 2 6)" "$(cell_char 2 7)" \
        "$(cell_char 2 20)"
}
# expect_apart WHAT : the five pieces of scroll_bar differ from each other.
expect_apart() {
    local pieces
    read -r -a pieces <<<"$(scroll_bar)"
    expect_eq "${#pieces[@]}" 5 "pieces of the scroll bar on $1: $(scroll_bar)"
    expect_eq "$(printf '%s\n' "${pieces[@]}" | sort -u | wc -l)" 5 "distinct pieces on $1: $(scroll_bar)"
}

# check TERM LOCALE SHOWN [NAME=VALUE] : SHOWN is what scroll_bar gives
# (tmux shows a glyph of the line-drawing set as its letter).
check() {
    e2e_start -t "$1" -e "LANG=$2" -e "LC_ALL=$2" ${4:+-e "$4"} -- "$program" DATA.BIN
    wait_for_text "0000F0" 20
    expect_apart "$1 in $2"
    expect_eq "$(scroll_bar)" "$3" "the scroll bar on $1 in $2"
    # The marker moves to the last row of the track.
    local marker track
    marker=$(cell_char 2 6)
    track=$(cell_char 2 7)
    send_keys End
    wait_for_text "00c7ff / 00051199" 2
    expect_eq "$(cell_char 2 6)$(cell_char 2 19)" "$track$marker" "track and marker after End on $1"
    quit
}

# Every frame and shade is drawn from the set, also the ones that follow a
# change of colours; text stays text.
e2e_start -t vt220 -e LANG=C -e LC_ALL=C -- "$program" DATA.BIN
wait_for_text "0000F0" 20
expect_eq "$(drawn_text 1 3 4)" "▒▒▒▒" "the backdrop on vt220 in C"
expect_eq "$(drawn_text 1 4 14)" "▒┌──────┐▒┌─He" "the frames' tops on vt220 in C"
expect_eq "$(drawn_text 1 5 14)" "▒^000000│▒│00 " "the first row on vt220 in C"
expect_eq "$(drawn_text 57 5 6)" "00 │▒│" "between the panes on vt220 in C"
quit

check tmux-256color C 'a - ` ~ .' # the line-drawing set, its arrows too
check vt220 C 'a ^ ` ~ v'         # the set without arrows: ASCII ones
check sun C ': ^ # . v'           # no line-drawing set at all

# Latin-1, where a locale for it can be made.
mkdir -p "$E2E_DIR/locales"
if localedef -i en_US -f ISO-8859-1 "$E2E_DIR/locales/en_US.ISO-8859-1" >/dev/null 2>&1 ||
    [ -d "$E2E_DIR/locales/en_US.ISO-8859-1" ]; then
    check tmux-256color en_US.ISO-8859-1 'a - ` ~ .' "LOCPATH=$E2E_DIR/locales"
else
    echo "SKIP: no Latin-1 locale can be made here"
fi
e2e_pass
