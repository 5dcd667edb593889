# Colours where the terminal has 16 or more, and where it has 8: the
# inactive pane's title (light blue on blue) and the shadows (dark grey on
# black) use the bright colours, or on 8 colours a stand-in, never bold text
# in its own ground's colour, which a terminal that does not brighten bold
# shows as nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 600 /dev/urandom >GAME.SAV

# TERM, the active and the inactive pane's title, a shadow cell.
while read -r -u 3 term active inactive shadow; do
    e2e_start -t "$term" -- "$program" GAME.SAV
    wait_for_attr 12 5 2F
    expect_eq "$(cell_colour 12 4)" "${active//_/ }" "$term: the active pane's title"
    expect_eq "$(cell_colour 64 4)" "$inactive" "$term: the inactive pane's title"
    send_keys F4
    wait_for_text "Status" 10
    expect_eq "$(cell_colour 70 12)" "$shadow" "$term: a shadow cell"
    send_keys Enter
    wait_for_gone "Status" 10
    quit
done 3<<'EOF_CASES'
tmux-256color 15/4 12/4 8/0
xterm-256color 15/4 12/4 8/0
xterm 7/4_bold 6/4 7/0
screen 7/4_bold 6/4 7/0
linux 7/4_bold 6/4 7/0
EOF_CASES
e2e_pass
