# Helpers for end-to-end tests: one program in a private tmux server at 80x25,
# keys sent by name, the screen read back cell by cell with its colours.
#
# A case reads like this:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start -- "$program" FILE.BIN     # runs in $E2E_DIR
#   wait_for_text "Offset" 3
#   send_keys Right Enter
#   send_text "41"
#   expect_text 10 5 "41"
#   expect_attr 10 5 1F                  # PC attribute: white on blue
#   send_keys Escape
#   wait_for_exit && expect_eq "$E2E_STATUS" 0 "exit status"
#   expect_eq "$(file_hex FILE.BIN)" "41 01 02" "file bytes"
#   e2e_pass
#
# Every wait polls with a bound (E2E_TIMEOUT seconds, 10 unless set) and a
# failure prints the screen. The server and $E2E_DIR go when the script ends.

set -u
# Columns are characters, so the test's own shell must count UTF-8 as such.
export LC_ALL=C.UTF-8

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-e2e-XXXXXX")
E2E_SOCKET="pemrod-e2e-$$-${RANDOM}"
E2E_TARGET="main"
E2E_STATUS=""
E2E_TERM_NOW=${E2E_TERM:-tmux-256color}

_e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

_e2e_cleanup() {
    _e2e_tmux kill-server >/dev/null 2>&1
    rm -rf "$E2E_DIR"
}
trap _e2e_cleanup EXIT

# The private server reads only this file: no status line (it would take a
# row), and a pane that outlives its program so its last screen and its exit
# status can still be read.
# The server stays when a session is killed for the next one: left to exit,
# it may still be going when the next new-session reaches it.
cat >"$E2E_DIR/.tmux.conf" <<'EOF'
set -s exit-empty off
set -g status off
set -g remain-on-exit on
set -g remain-on-exit-format ""
set -g escape-time 0
EOF

# e2e_start [-t TERM] [-s COLSxROWS] [-d DIR] [-e NAME=VALUE]... -- COMMAND [ARGS...]
# Starts COMMAND in a fresh pane (TERM $E2E_TERM or tmux-256color, 80x25,
# working directory $E2E_DIR) with LANG and LC_ALL $E2E_LOCALE or C.UTF-8 and
# any -e settings; a program started before it is ended first. E2E_TERM and
# E2E_LOCALE run a whole script on another terminal type or locale.
e2e_start() {
    local term="${E2E_TERM:-tmux-256color}" size="80x25" dir="$E2E_DIR" settings=()
    while [ $# -gt 0 ]; do
        case "$1" in
        -t) term="$2"; shift 2 ;;
        -e) settings+=("$2"); shift 2 ;;
        -s) size="$2"; shift 2 ;;
        -d) dir="$2"; shift 2 ;;
        --) shift; break ;;
        *) break ;;
        esac
    done
    local command="" word
    # A shell around the program records its exit status: tmux does not
    # always learn it. It shares the program's process group, so a Ctrl+C
    # meant for a child of the program must not end it.
    rm -f "$(_e2e_status_file)"
    for word in sh -c 'trap : INT QUIT; "$@"; echo $? >"$0"' "$(_e2e_status_file)" \
        env "TERM=$term" "LANG=${E2E_LOCALE:-C.UTF-8}" "LC_ALL=${E2E_LOCALE:-C.UTF-8}" ${settings[@]+"${settings[@]}"} "$@"; do
        command+="$(printf '%q' "$word") "
    done
    # The program killed with its session may still hold its file's lock
    # for a moment: the next one would find the file in use.
    local before
    before=$(_e2e_tmux has-session -t "$E2E_TARGET" 2>/dev/null && program_pid)
    _e2e_tmux kill-session -t "$E2E_TARGET" >/dev/null 2>&1
    [ -n "$before" ] && _e2e_poll "$E2E_TIMEOUT" _e2e_ended "$before"
    E2E_STATUS=""
    E2E_TERM_NOW=$term
    # Killing the last session ends the server, and a session asked for
    # while it is still going away fails: asked for again, it starts anew.
    local try
    for try in 1 2 3 4 5; do
        _e2e_tmux -f "$E2E_DIR/.tmux.conf" new-session -d -s "$E2E_TARGET" \
            -x "${size%x*}" -y "${size#*x}" -c "$dir" "$command" 2>/dev/null && return 0
        sleep 0.2
    done
    fail "cannot start tmux"
}

# send_keys KEY... : tmux key names (Up, F1, Enter, Escape, Home, BSpace, C-c...).
send_keys() { _e2e_tmux send-keys -t "$E2E_TARGET" "$@"; }
# send_text TEXT : the characters of TEXT, literally.
send_text() { _e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"; }
# send_bytes HEX... : raw bytes, for sequences tmux has no name for ("1b 5b 32 33 7e"),
# in one command: sent a byte a command, a sequence could come apart on a
# busy machine past the 50 ms a terminal's sequence is waited for.
send_bytes() { _e2e_tmux send-keys -t "$E2E_TARGET" -H "$@"; }

resize_screen() { _e2e_tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"; }

# _e2e_ended PID : the process has ended (or is a zombie, its files closed).
_e2e_ended() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

# The process id of the innermost process in the pane (the program, or a
# child it started), for sending it signals.
program_pid() {
    local pid child
    pid=$(_e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')
    while child=$(pgrep -P "$pid" | head -n 1) && [ -n "$child" ]; do pid=$child; done
    echo "$pid"
}

# signal_program SIGNAL : e.g. signal_program TERM.
signal_program() {
    local pid
    pid=$(program_pid)
    [ -n "$pid" ] || fail "no program to send SIG$1"
    kill -s "$1" "$pid"
}

# The terminal type of the session started last, or of the next one.
_e2e_term() { printf '%s' "${E2E_TERM_NOW:-${E2E_TERM:-tmux-256color}}"; }
# has_alternate_screen : the terminal type switches to a screen of its own
# (not the Linux console, nor vt100 and vt220).
has_alternate_screen() { [ -n "$(tput -T "$(_e2e_term)" smcup 2>/dev/null)" ]; }
# has_bracketed_paste : the program asks this terminal type for pastes in
# brackets, as it does where the description names them or for these types.
has_bracketed_paste() {
    case "$(_e2e_term)" in xterm* | tmux* | screen* | rxvt*) return 0 ;; esac
    infocmp -x "$(_e2e_term)" 2>/dev/null | grep -q 'BE='
}

# screen [-e] : every row of the pane as text (-e: with SGR colour codes).
screen() { _e2e_tmux capture-pane -p -N "$@" -t "$E2E_TARGET"; }

# screen_row ROW : one row, 1-based, trailing blanks kept.
screen_row() {
    local line
    line=$(screen | sed -n "${1}p")
    printf '%-80s' "$line"
}

# screen_text COL ROW LENGTH : the characters of LENGTH cells from (COL, ROW).
screen_text() {
    local line
    line=$(screen_row "$2")
    printf '%s' "${line:$(($1 - 1)):$3}"
}

cell_char() { screen_text "$1" "$2" 1; }

# drawn_text COL ROW LENGTH : like screen_text, with each cell drawn from the
# line-drawing set as the glyph it shows (tmux's capture gives its letter).
drawn_text() {
    screen -e | python3 -c '
import re, sys
col, row, length = (int(word) for word in sys.argv[1:])
glyphs = dict(zip("aqxlkmjtuvwn~`", "▒─│┌┐└┘├┤┴┬┼·◆"))
line_drawing, cells = False, []
# The set stays chosen from one row to the next, as tmux writes it.
for number, line in enumerate(sys.stdin.read().split("\n"), 1):
    at = 0
    while at < len(line):
        escape = re.match(r"\x1b(\[[0-9;?]*[A-Za-z]|.)", line[at:])
        if escape:
            at += len(escape.group(0))
            continue
        if line[at] in "\x0e\x0f":
            line_drawing = line[at] == "\x0e"
        elif number == row:
            cells.append(glyphs.get(line[at], line[at]) if line_drawing else line[at])
        at += 1
    if number == row:
        break
sys.stdout.write("".join(cells).ljust(80)[col - 1:col - 1 + length])
' "$1" "$2" "$3"
}

# cell_colour COL ROW : "FG/BG" as colour numbers 0-15 (d for the terminal's
# default), then " bold", " reverse" and " underline" when set. The SGR forms tmux may
# write (3x/9x, 38;5;n) all come out the same. Under a TERM with bce (xterm,
# rxvt, linux) the renderer blanks the end of a row by erasing it, and tmux leaves
# erased cells at a row's end out of its capture: they read d/d, though they
# show the colour. tmux-256color has no bce.
cell_colour() {
    local col=$1 capture line fg=d bg=d bold="" reverse="" underline="" column=0 i=0 params
    capture=$(screen -e)
    # tmux carries attributes over from one row to the next.
    if [ "$2" -gt 1 ]; then
        for params in $(printf '%s\n' "$capture" | sed -n "1,$(($2 - 1))p" |
            grep -o $'\e\[[0-9;]*m' | sed 's/^.\[//; s/m$//; s/^$/0/'); do
            _e2e_sgr "$params"
        done
    fi
    line=$(printf '%s\n' "$capture" | sed -n "${2}p")
    while [ $i -lt ${#line} ]; do
        if [ "${line:$i:2}" = $'\e[' ]; then
            params=${line:$((i + 2))}
            params=${params%%m*}
            i=$((i + 3 + ${#params}))
            _e2e_sgr "$params"
            continue
        fi
        column=$((column + 1))
        [ $column -eq "$col" ] && break
        i=$((i + 1))
    done
    # tmux leaves out the blank cells in default colours at a row's end.
    [ $column -lt "$col" ] && fg=d bg=d bold="" reverse="" underline=""
    printf '%s/%s%s%s%s' "$fg" "$bg" "$bold" "$reverse" "$underline"
}

# cell_attr COL ROW : the cell's colours as the PC attribute in two hex digits
# (background x 16 + foreground), "??" when they are not PC colours. A bold
# dark foreground counts as the bright one, as 8-colour terminals show it.
cell_attr() {
    local colour fg bg
    colour=$(cell_colour "$1" "$2")
    fg=${colour%%/*}
    bg=${colour#*/}
    bg=${bg%% *}
    case "$fg$bg" in *[!0-9]*) printf '??'; return ;; esac
    [ "$fg" -gt 15 ] || [ "$bg" -gt 15 ] && { printf '??'; return; }
    [[ $colour == *bold* && $fg -lt 8 ]] && fg=$((fg + 8))
    # Terminal and PC colours differ by swapping red and blue: the map is its own inverse.
    printf '%X%X' "$(_e2e_pc_colour "$bg")" "$(_e2e_pc_colour "$fg")"
}

_e2e_pc_colour() { echo $((($1 & 10) | ($1 & 1) << 2 | ($1 & 4) >> 2)); }

# Applies one SGR parameter list to fg, bg, bold and reverse of the caller.
_e2e_sgr() {
    local IFS=';' codes n=0
    read -r -a codes <<<"${1:-0}"
    [ ${#codes[@]} -eq 0 ] && codes=(0)
    while [ $n -lt ${#codes[@]} ]; do
        local code=$((10#${codes[$n]:-0}))
        case $code in
        0) fg=d bg=d bold="" reverse="" underline="" ;;
        1) bold=" bold" ;;
        22) bold="" ;;
        7) reverse=" reverse" ;;
        27) reverse="" ;;
        4) underline=" underline" ;;
        24) underline="" ;;
        3[0-7]) fg=$((code - 30)) ;;
        39) fg=d ;;
        4[0-7]) bg=$((code - 40)) ;;
        49) bg=d ;;
        9[0-7]) fg=$((code - 90 + 8)) ;;
        10[0-7]) bg=$((code - 100 + 8)) ;;
        38 | 48)
            if [ "${codes[$((n + 1))]:-}" = 5 ]; then
                [ $code = 38 ] && fg=${codes[$((n + 2))]} || bg=${codes[$((n + 2))]}
                n=$((n + 2))
            elif [ "${codes[$((n + 1))]:-}" = 2 ]; then
                [ $code = 38 ] && fg=rgb || bg=rgb
                n=$((n + 4))
            fi
            ;;
        esac
        n=$((n + 1))
    done
}

# cursor_position : "COL ROW" of the terminal's cursor, 1-based.
cursor_position() {
    _e2e_tmux display-message -p -t "$E2E_TARGET" '#{e|+:#{cursor_x},1} #{e|+:#{cursor_y},1}'
}

# cursor_shown : 1 when the terminal shows its cursor, 0 when it is hidden.
cursor_shown() { _e2e_tmux display-message -p -t "$E2E_TARGET" '#{cursor_flag}'; }

# scrolled_rows : how many rows have scrolled off the top of the pane.
scrolled_rows() { _e2e_tmux display-message -p -t "$E2E_TARGET" '#{history_size}'; }

# _e2e_poll SECONDS COMMAND... : true as soon as COMMAND succeeds.
_e2e_poll() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}

# _e2e_output_is TEXT COMMAND... : true when COMMAND prints TEXT. Polls
# need it so that COMMAND runs again on each try, not once before the poll.
_e2e_output_is() { [ "$("${@:2}")" = "$1" ]; }

_e2e_has_text() {
    if [ -n "${2:-}" ]; then
        screen_row "$2" | grep -qF -- "$1"
    else
        screen | grep -qF -- "$1"
    fi
}

# wait_for_text TEXT [ROW] : until TEXT shows (on ROW, or anywhere); fails the test otherwise.
wait_for_text() {
    _e2e_poll "$E2E_TIMEOUT" _e2e_has_text "$1" "${2:-}" ||
        fail "timed out waiting for \"$1\"${2:+ on row $2}"
}

_e2e_lacks_text() { ! _e2e_has_text "$@"; }

# wait_for_gone TEXT [ROW] : until TEXT no longer shows.
wait_for_gone() {
    _e2e_poll "$E2E_TIMEOUT" _e2e_lacks_text "$1" "${2:-}" ||
        fail "timed out waiting for \"$1\" to go${2:+ from row $2}"
}

# One status file per session, so a second program (E2E_TARGET=name) keeps its own.
_e2e_status_file() { echo "$E2E_DIR/.status.$E2E_TARGET"; }

_e2e_exited() {
    [ -s "$(_e2e_status_file)" ] || return 1
    E2E_STATUS=$(cat "$(_e2e_status_file)")
}

# wait_for_exit [SECONDS] : until the program ends; its exit status (128 +
# signal when a signal ended it) goes to E2E_STATUS. False on timeout.
wait_for_exit() { _e2e_poll "${1:-$E2E_TIMEOUT}" _e2e_exited; }

# file_hex PATH : the file's bytes as lower-case hex pairs separated by blanks.
file_hex() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

fail() {
    echo "FAIL: $*" >&2
    if _e2e_tmux has-session -t "$E2E_TARGET" 2>/dev/null; then
        echo "--- screen ---" >&2
        screen >&2
        echo "--------------" >&2
    fi
    exit 1
}

expect_eq() {
    [ "$1" = "$2" ] || fail "${3:-value}: got \"$1\", expected \"$2\""
}

expect_text() {
    expect_eq "$(screen_text "$1" "$2" "${#3}")" "$3" "text at ($1, $2)"
}

_e2e_colours() { tput -T "$E2E_TERM_NOW" colors 2>/dev/null || echo 0; }

# On 8 colours a bright colour on its own dark ground shows in a stand-in,
# not bold: light grey, cyan for light blue, black for white (terminal
# colours here, PC colours in _e2e_shown_attr).
_e2e_stand_in() { local table=(7 6 7 7 7 7 7 0); echo "${table[$1]}"; }

# On a terminal of fewer than 16 colours (E2E_TERM) a bright foreground shows
# as the dark one in bold, and is expected so; on its own ground, as the
# stand-in.
expect_colour() {
    local wanted=$3 fg
    fg=${wanted%%/*}
    if [[ $fg =~ ^[0-9]+$ && $fg -ge 8 && $fg -le 15 && $(_e2e_colours) -lt 16 ]]; then
        local rest=${wanted#*/} bg
        bg=${rest%% *}
        rest=${rest#"$bg"}
        if [[ $bg =~ ^[0-9]+$ && $((bg & 7)) -eq $((fg - 8)) && $(_e2e_colours) -ge 8 ]]; then
            wanted="$(_e2e_stand_in $((fg - 8)))/$bg${rest# bold}"
        else
            wanted="$((fg - 8))/$bg bold${rest# bold}"
        fi
    fi
    expect_eq "$(cell_colour "$1" "$2")" "$wanted" "colour at ($1, $2)"
}

# The attribute cell_attr reads for ATTR: on 8 colours a bright foreground
# on its own dark ground comes as its stand-in (light grey, cyan for light
# blue, black for white).
_e2e_shown_attr() {
    local fg=$((16#${1:1:1})) bg=$((16#${1:0:1})) table=(7 3 7 7 7 7 7 0) colours
    colours=$(_e2e_colours)
    if [ "$colours" -ge 8 ] && [ "$colours" -lt 16 ] && [ $fg -ge 8 ] && [ $((fg & 7)) -eq $((bg & 7)) ]; then
        printf '%X%X' "$bg" "${table[$((fg & 7))]}"
    else
        printf '%s' "$1"
    fi
}

# expect_attr COL ROW ATTR : ATTR as two upper-case hex digits, e.g. 2F.
expect_attr() {
    expect_eq "$(cell_attr "$1" "$2")" "$(_e2e_shown_attr "$3")" "attribute at ($1, $2)"
}

_e2e_attr_is() { [ "$(cell_attr "$1" "$2")" = "$(_e2e_shown_attr "$3")" ]; }
# wait_for_attr COL ROW ATTR : until the cell shows the PC attribute ATTR.
# A step that waits for what the last one showed fails at the step that
# went wrong.
wait_for_attr() {
    _e2e_poll "$E2E_TIMEOUT" _e2e_attr_is "$1" "$2" "$3" || fail "timed out waiting for attribute $3 at ($1, $2)"
}

# type_into_field COL ROW TEXT : types TEXT a key at a time, each after the
# field shows the one before, so a failure names the letter that went.
type_into_field() {
    local col=$1 row=$2 text=$3 i
    for ((i = 1; i <= ${#text}; i++)); do
        send_text "${text:i-1:1}"
        _e2e_poll "$E2E_TIMEOUT" _e2e_output_is "${text:0:i}" screen_text "$col" "$row" "$i" ||
            fail "the field does not show \"${text:0:i}\""
    done
}

# press_until KEY TEXT ROW : sends KEY once, then waits until TEXT shows on
# ROW: after a beep, whose answer there is nothing to wait for, the key still
# counts in its turn.
press_until() {
    send_keys "$1"
    _e2e_poll "$E2E_TIMEOUT" _e2e_has_text "$2" "$3" || fail "$1 never gave \"$2\""
}

# open_hex_search : F2, the settings as they stand, and the hex pattern
# field waiting for its first digit.
open_hex_search() {
    send_keys F2
    wait_for_text "Search Settings" 6
    send_keys Enter
    wait_for_text "Hex Search" 10
}

# change_first_byte HEX : on a fresh main screen, writes HEX into the first
# byte and waits until the cursor has moved on, so a change is pending.
change_first_byte() {
    wait_for_attr 12 5 2F
    send_keys Enter
    wait_for_attr 12 5 4F
    send_text "$1"
    send_keys Enter
    wait_for_attr 15 5 2F
}

e2e_pass() { echo "PASS: $(basename "$0")"; }
