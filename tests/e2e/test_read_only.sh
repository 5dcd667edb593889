#!/usr/bin/env bash
# View-only mode as a user who may write neither the file nor the directory:
# the file opens, the screen says read-only, Enter only beeps, ESC asks only
# whether to quit, and no file or directory is written, a journal least of all.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"

# Run as root, the program is run as nobody, for whom mode 0444 really means
# read-only; run as anyone else, it runs as that user.
as_user=()
if [ "$(id -u)" = 0 ]; then
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
        echo "SKIP: no setpriv or no user nobody to run as"
        exit 0
    fi
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
# A copy the user can reach wherever the build stands.
cp "$1" "$E2E_DIR/pemrod"
program="$E2E_DIR/pemrod"
chmod 0755 "$E2E_DIR"

# theirs: root's directory (or, for a user, one made read-only), its file
# mode 0444. shared: a directory anyone may write, where a journal could land.
theirs="$E2E_DIR/theirs" shared="$E2E_DIR/shared"
mkdir "$theirs" "$shared"
python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.REF"
for dir in "$theirs" "$shared"; do
    cp "$E2E_DIR/DATA.REF" "$dir/VIEW.BIN"
    chmod 0444 "$dir/VIEW.BIN"
done
cp "$E2E_DIR/DATA.REF" "$shared/MINE.BIN"
chmod 0555 "$theirs"
# Its files could not be removed otherwise, by a user other than root.
trap 'chmod 0755 "$theirs"; _e2e_cleanup' EXIT
chmod 1777 "$shared"
"${as_user[@]}" test -r "$theirs/VIEW.BIN" || fail "the user cannot read the file to view"
"${as_user[@]}" test -w "$theirs/VIEW.BIN" && fail "the user can write the mode 0444 file"

# Names, sizes, modes and times of everything under both directories.
snapshot() { find "$theirs" "$shared" -printf '%p %s %m %T@ %C@\n' | sort; }
before=$(snapshot)
expect_unchanged() {
    expect_eq "$(snapshot)" "$before" "the directories after $1"
    cmp -s "$theirs/VIEW.BIN" "$E2E_DIR/DATA.REF" || fail "$1: the file's bytes changed"
}

# Every bell the terminal hears adds a line to the file.
bells_file="$E2E_DIR/bells"
count_bells() { _e2e_tmux set-hook -g alert-bell "run-shell 'echo >>$bells_file'"; }
bells() { [ -f "$bells_file" ] && wc -l <"$bells_file" || echo 0; }
_bells_above() { [ "$(bells)" -gt "$1" ]; }

# send_until KEY CHECK... : sends KEY once, then polls until CHECK holds,
# within the bound: every key counts, and a beep leaves nothing on the
# screen to wait for.
send_until() {
    local key=$1
    shift
    send_keys "$key"
    _e2e_poll "$E2E_TIMEOUT" "$@"
}

# Without -r the file is refused as ever.
e2e_start -d "$theirs" -- "${as_user[@]}" "$program" VIEW.BIN
wait_for_text "File is read-only" 15
send_keys Escape
exited_with 0 "ESC in the file window"
expect_unchanged "the refusal"

# -r in the shared directory, under strace when it can trace: every open is
# then seen to be for reading, and nothing is created, renamed or removed.
tracer=()
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    tracer=(strace -f -qq -o "$E2E_DIR/trace" -e trace=open,openat,openat2,creat,truncate,ftruncate,unlink,unlinkat,rename,renameat,renameat2,mkdir,mkdirat,rmdir,link,linkat,symlink,symlinkat,chmod,fchmod,fchmodat,chown,fchown,fchownat,lchown,utimensat,pwrite64,pwritev,pwritev2)
fi
e2e_start -d "$shared" -- "${tracer[@]}" "${as_user[@]}" "$program" -r VIEW.BIN
wait_for_text "Filename     VIEW.BIN" 2
count_bells
expect_text 35 1 "Pemrod v1.0a  Read-only "
expect_attr 50 1 4E
expect_attr 12 5 2F
for pane in hex:1F ascii:19; do
    for key in Enter 4; do
        send_until "$key" _bells_above "$(bells)" || fail "no beep after $key in the ${pane%:*} pane"
    done
    # No field opened: the cell keeps the cursor's colours, not the field's red.
    expect_attr 12 5 2F
    expect_attr 63 5 2F
    expect_text 12 5 "00"
    send_until F1 _e2e_attr_is 64 4 "${pane#*:}" || fail "F1 did not switch from the ${pane%:*} pane"
done
send_keys F4
wait_for_text "Status" 10
expect_text 44 13 "File changed - Read-only"
send_keys Enter
wait_for_gone "Status" 10
send_keys Escape
wait_for_text "Do you really want to quit"
_e2e_has_text "Save changes" && fail "a save prompt in view-only mode"
send_keys Enter
exited_with 0 "quitting"
expect_unchanged "viewing with -r"
if [ -f "$E2E_DIR/trace" ]; then
    written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC| (creat|truncate|ftruncate|unlink|unlinkat|rename|renameat|renameat2|mkdir|mkdirat|rmdir|link|linkat|symlink|symlinkat|chmod|fchmod|fchmodat|chown|fchown|fchownat|lchown|utimensat|pwrite64|pwritev|pwritev2)\(' "$E2E_DIR/trace")
    [ -n "$written" ] && fail "calls that write: $written"
    grep -q 'VIEW.BIN", O_RDONLY' "$E2E_DIR/trace" || fail "the file was not opened for reading only"
fi

# In a directory the user cannot write, -r views as well.
e2e_start -d "$theirs" -- "${as_user[@]}" "$program" --read-only VIEW.BIN
wait_for_text "Filename     VIEW.BIN" 2
quit
expect_unchanged "viewing in a read-only directory"

# A second instance beside one that edits: the editor's journal, and all
# else, is as the viewer found it.
E2E_TARGET=editor e2e_start -d "$shared" -- "$program" MINE.BIN
E2E_TARGET=editor wait_for_text "Filename     MINE.BIN" 2
[ -f "$shared/pemrod.dat" ] || fail "the editor has no journal"
before=$(snapshot)
e2e_start -d "$shared" -- "${as_user[@]}" "$program" -r VIEW.BIN
wait_for_text "Filename     VIEW.BIN" 2
quit
expect_unchanged "viewing beside an editor"
E2E_TARGET=editor quit
e2e_pass
