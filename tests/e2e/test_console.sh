# The console on a real terminal: glyphs, colours and shadow as tmux shows
# them, keys as PC codes, the size notice, handing the terminal to a child,
# and the terminal given back on every way out.
source "$(dirname "$0")/lib.sh"
demo="$(cd "$(dirname "$1")" && pwd)/console_demo"
[ -x "$demo" ] || fail "no console_demo next to $1"

# The demo inside a shell that leaves a mark on the primary screen and keeps
# the terminal's modes from before and after; like the harness's own shell it
# outlives a Ctrl+C meant for the demo's child.
start_demo() {
    e2e_start "$@" -- sh -c 'trap : INT QUIT; echo PRIMARY-MARK; stty -g >modes.before; "$0"; status=$?
        stty -g >modes.after; exit $status' "$demo"
    wait_for_text "Last key: ----" 10
}

expect_restored() {
    wait_for_exit || fail "the demo did not end"
    expect_eq "$E2E_STATUS" "$1" "exit status"
    has_alternate_screen && expect_text 1 1 "PRIMARY-MARK"
    # Without an alternate screen to leave, the last screen stays.
    has_alternate_screen && screen | grep -q "Last key" && fail "the demo's screen stayed"
    cmp -s "$E2E_DIR/modes.before" "$E2E_DIR/modes.after" || fail "terminal modes not restored"
}

# Drawing: frame, title, colours, shadow, CP437 glyphs, the last cell.
start_demo
expect_text 20 6 "╔═Keys═"
expect_text 60 6 "╗"
expect_text 20 7 "║"
expect_text 60 7 "║"
expect_text 20 14 "╚═══"
expect_text 60 14 "╝"
expect_attr 22 6 2F
expect_colour 22 6 "15/2"
expect_attr 40 10 2F
expect_attr 61 7 08   # shadow column
expect_attr 21 15 08  # shadow row
expect_attr 61 6 19   # the corners beside the shadow keep their colours
expect_attr 20 15 19
expect_text 3 3 "☺☻♥♦ ░▒▓ ↑↓→← ⌂ ·√■"
expect_attr 3 3 1E
expect_text 1 1 " Console demo"  # the last cell did not scroll the screen
expect_text 80 25 "■"
expect_attr 80 25 4E
expect_eq "$(cursor_position)" "36 10" "cursor"

# Keys by their tmux names, and typed text, as PC key codes.
count=0
while read -r -u 3 name code; do
    if [ "$name" = "text:é" ]; then send_text "é"; else send_keys "$name"; fi
    count=$((count + 1))
    wait_for_text "Keys read: $count" 12
    expect_text 32 10 "$code"
done 3<<'EOF'
F1 3B00
Up 4800
Home 4700
End 4F00
NPage 5100
Enter 1C0D
Escape 011B
a 1E61
BSpace 0E08
Tab 0F09
F10 4400
S-F1 5400
DC 5300
text:é 0082
EOF

# Too small a terminal shows a notice; large enough again, the whole screen.
resize_screen 70 20
wait_for_text "Pemrod needs 80x24; this terminal is 70x20." 1
resize_screen 100 30
wait_for_text "Last key: 0082" 10
expect_text 20 6 "╔═Keys═"
expect_attr 61 7 08
expect_text 80 25 "■"
resize_screen 80 25
wait_for_text "■" 25

# A child gets the terminal below two bars, then the screen comes back.
send_text "s"
wait_for_text "CHILD-OUTPUT" 3
expect_text 1 1 "Child bar one"
expect_attr 1 1 4F
expect_text 1 2 "Child bar two"
send_keys C-c  # ends the child, not the demo
wait_for_text "Last key: 1F73" 10
expect_text 20 6 "╔═Keys═"
expect_attr 21 15 08

# ESC twice ends the demo; the terminal is as it was.
send_keys Escape Escape
expect_restored 0

# Signals: the ending ones and a fatal one give the terminal back as well.
for signal in TERM:143 HUP:129 INT:130 SEGV:139; do
    start_demo
    signal_program "${signal%:*}"
    expect_restored "${signal#*:}"
done

# Stopped by job control and continued, the screen comes back whole.
e2e_start -- sh -c 'set -m; "$0"; echo "STOPPED $?"; read -r line; fg' "$demo"
wait_for_text "Last key: ----" 10
signal_program TSTP
wait_for_text "STOPPED 148"
send_keys Enter
wait_for_text "Last key: ----" 10
expect_text 20 6 "╔═Keys═"
expect_attr 22 6 2F
expect_attr 61 7 08
send_keys a
wait_for_text "Keys read: 1" 12
send_keys Escape Escape
wait_for_exit || fail "the demo did not end"

# Where there is no alternate screen to leave, a stop hands the terminal
# over at the start of the bottom row, erased, as ending does: the shell's
# words come below the screen, not inside it.
e2e_start -t linux -- sh -c 'set -m; "$0"; echo "STOPPED $?"; read -r line; fg' "$demo"
wait_for_text "Last key: ----" 10
signal_program TSTP
wait_for_text "STOPPED 148"
expect_eq "$(screen_row 24)" "$(printf '%-80s' 'STOPPED 148')" "the row of the shell's words"
send_keys Enter
wait_for_text "Last key: ----" 10
expect_text 20 6 "╔═Keys═"
send_keys Escape Escape
wait_for_exit || fail "the demo did not end"

# On 8 colours a bright foreground is bold.
start_demo -t xterm
expect_colour 22 6 "7/2 bold"
expect_attr 22 6 2F
expect_attr 61 7 08
send_keys q
expect_restored 0

# An unknown terminal is refused before anything is drawn.
e2e_start -t no-such-terminal -- "$demo"
wait_for_exit || fail "the demo did not end"
expect_eq "$E2E_STATUS" 1 "exit status"
expect_text 1 1 'Unknown terminal type "no-such-terminal".'

# One that cannot place the cursor is refused with its modes as they were.
e2e_start -t dumb -- sh -c 'stty -g >modes.before; "$0"; status=$?
    stty -g >modes.after; exit $status' "$demo"
wait_for_exit || fail "the demo did not end"
expect_eq "$E2E_STATUS" 1 "exit status"
expect_text 1 1 'The terminal type "dumb" cannot place the cursor.'
cmp -s "$E2E_DIR/modes.before" "$E2E_DIR/modes.after" || fail "terminal modes not restored"

# When the terminal goes away the program ends, not spins.
start_demo
pid=$(program_pid)
_e2e_tmux kill-server
for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "the demo outlived its terminal"

e2e_pass
