# One renderer for every terminal type and locale: frames, colours (or bold
# and reverse without them), the last cell and the cursor, and the terminal
# given back as it was, on each.
source "$(dirname "$0")/lib.sh"
demo="$(cd "$(dirname "$1")" && pwd)/console_demo"
[ -x "$demo" ] || fail "no console_demo next to $1"

# TERM, locale, the frame's top-left corner and edge, the colour of a frame
# cell, the last cell (tmux shows a glyph of the line-drawing set as its
# letter), and whether the terminal has an alternate screen to
# leave, showing the shell's screen again.
while read -r -u 3 term locale corner edge colour last alternate; do
    e2e_start -t "$term" -e "LC_ALL=$locale" -- sh -c 'trap : INT QUIT; echo PRIMARY-MARK; stty -g >modes.before
        "$0"; status=$?; stty -g >modes.after; exit $status' "$demo"
    wait_for_text "Last key: ----" 10
    expect_text 20 6 "$corner${edge}Keys$edge"
    expect_text 1 1 " Console demo"
    expect_colour 22 6 "${colour//_/ }"
    expect_text 80 25 "$last"
    expect_eq "$(cursor_position)" "36 10" "cursor on $term, $locale"
    send_keys a
    wait_for_text "Keys read: 1" 12
    expect_text 32 10 "1E61"
    send_keys q
    wait_for_exit || fail "the demo did not end on $term"
    expect_eq "$E2E_STATUS" 0 "exit status on $term"
    [ "$alternate" = yes ] && expect_text 1 1 "PRIMARY-MARK"
    cmp -s "$E2E_DIR/modes.before" "$E2E_DIR/modes.after" || fail "terminal modes not restored on $term"
done 3<<'EOF_CASES'
xterm-256color C.UTF-8 ╔ ═ 15/2 ■ yes
tmux-256color C l q 15/2 ` yes
screen C.UTF-8 ╔ ═ 7/2_bold ■ yes
screen C l q 7/2_bold ` yes
rxvt C.UTF-8 ╔ ═ 7/2_bold ■ yes
linux C.UTF-8 ╔ ═ 7/2_bold ■ no
linux C l q 7/2_bold ` no
vt220 C l q d/d_bold_reverse ` no
EOF_CASES

e2e_pass
