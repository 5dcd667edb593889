# A journal left by an earlier run: moved aside, never emptied, and the
# user told where it went once the main screen shows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
head -c 600 /dev/urandom >GAME.SAV
cp GAME.SAV original

# edit_at COL ROW HEX : Enter on the cursor cell at (COL, ROW), two digits,
# Enter; then the cursor stands on the next cell.
edit_at() {
    wait_for_attr "$1" 5 2F
    send_keys Enter
    wait_for_attr "$1" 5 4F
    send_text "$3"
    send_keys Enter
    wait_for_attr $(($1 + 3)) 5 2F
}

# A run killed outright with three changes made.
killed_run() {
    e2e_start -- "$program" GAME.SAV
    wait_for_text "GAME.SAV" 2
    edit_at 12 5 "$1"
    edit_at 15 5 "$2"
    edit_at 18 5 "$3"
    signal_program KILL
    wait_for_exit || fail "the run did not end on SIGKILL"
}

expect_kept_window() {
    wait_for_text "Earlier changes kept"
    expect_text 8 11 "pemrod.dat held $1 changes left by an earlier run of Pemrod."
    expect_text 8 12 "They are kept as $2; this run has a new pemrod.dat."
    expect_text 8 13 "To undo them:  pemrod --undo GAME.SAV $2"
    expect_text 8 14 "They belong to $(realpath GAME.SAV)."
    expect_attr 8 11 2F
}

killed_run 11 22 33
left=$(file_hex pemrod.dat)
expect_eq "$(stat -c %s pemrod.dat)" 15 "the journal the killed run left"

# The next start moves it aside before any key and says so over the main screen.
e2e_start -- "$program" GAME.SAV
expect_kept_window 3 pemrod.dat.1
expect_text 3 2 "Offset 000000"
expect_eq "$(file_hex pemrod.dat.1)" "$left" "pemrod.dat.1"
expect_eq "$(stat -c %s pemrod.dat)" 0 "the new journal"
send_keys Enter
wait_for_gone "Earlier changes kept"
wait_for_attr 12 5 2F
quit
[ -e pemrod.dat ] && fail "pemrod.dat left behind after quitting"
expect_eq "$(file_hex pemrod.dat.1)" "$left" "pemrod.dat.1 after quitting"

# A second killed run: its journal goes to the next free number.
cp GAME.SAV after_first
killed_run 44 55 66
second=$(file_hex pemrod.dat)
e2e_start -- "$program" GAME.SAV
expect_kept_window 3 pemrod.dat.2
expect_eq "$(file_hex pemrod.dat.2)" "$second" "pemrod.dat.2"
expect_eq "$(file_hex pemrod.dat.1)" "$left" "pemrod.dat.1 untouched"
send_keys Enter
wait_for_gone "Earlier changes kept"
quit

# --undo puts each run's bytes back, the later run's first.
undo() {
    "$program" --undo "$@" </dev/null >out.txt 2>err.txt
    status=$?
}
undo GAME.SAV pemrod.dat.2
expect_eq "$status" 0 "--undo of pemrod.dat.2: exit status"
expect_eq "$(cat out.txt)" "pemrod: 3 bytes put back into GAME.SAV from pemrod.dat.2; pemrod.dat.2 deleted." \
    "--undo of pemrod.dat.2: stdout"
[ -s err.txt ] && fail "--undo of pemrod.dat.2 wrote on stderr: $(cat err.txt)"
cmp -s GAME.SAV after_first || fail "--undo of pemrod.dat.2 did not give the file of the first run back"
[ -e pemrod.dat.2 ] && fail "pemrod.dat.2 is left after a whole playback"
undo GAME.SAV pemrod.dat.1
expect_eq "$status" 0 "--undo of pemrod.dat.1: exit status"
cmp -s GAME.SAV original || fail "--undo did not give the original back byte for byte"
[ -e pemrod.dat.1 ] && fail "pemrod.dat.1 is left after a whole playback"

# Straight after a killed run, the journal goes back under its own name.
killed_run 77 88 99
undo GAME.SAV
expect_eq "$status" 0 "--undo with the default journal: exit status"
cmp -s GAME.SAV original || fail "--undo with the default journal did not give the original back"
[ -e pemrod.dat ] && fail "pemrod.dat is left after --undo"

# A viewer (-r) keeps no journal: one left by a killed run stays as it is,
# and nothing is said of it.
killed_run 12 34 56
left=$(file_hex pemrod.dat)
e2e_start -- "$program" -r GAME.SAV
wait_for_text "Read-only" 1
wait_for_attr 12 5 2F
expect_eq "$(screen | grep -c 'Earlier changes')" 0 "a window under -r"
quit
expect_eq "$(file_hex pemrod.dat)" "$left" "the journal a viewer found"
compgen -G "pemrod.dat.*" >/dev/null && fail "a viewer moved a journal aside"
undo GAME.SAV
cmp -s GAME.SAV original || fail "--undo after the viewer did not give the original back"

# An empty pemrod.dat is used as it is, with no window.
: >pemrod.dat
e2e_start -- "$program" GAME.SAV
wait_for_attr 12 5 2F
expect_eq "$(screen | grep -c 'Earlier changes')" 0 "a window for an empty journal"
quit
compgen -G "pemrod.dat.*" >/dev/null && fail "an empty journal was moved aside"

# The directory is synced once the journal is moved aside, so a power cut
# cannot lose the name its records are kept under; the new, empty one waits
# for its first record (test_disk_waits.sh).
# Read from the calls the program makes: C creates pemrod.dat, R moves it,
# S syncs the directory (opened to be synced, not only to be listed).
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    rm -f pemrod.dat*
    printf '\0\0\0\0\1' >pemrod.dat
    e2e_start -- strace -f -qq -o "$E2E_DIR/trace.log" -e trace=openat,fsync,rename,renameat2 "$program" GAME.SAV
    wait_for_text "Earlier changes kept"
    send_keys Enter
    wait_for_gone "Earlier changes kept"
    quit
    calls=$(awk '
        /rename(at2)?\(.*"pemrod\.dat",/ { printf "R " }
        /openat\(AT_FDCWD, "pemrod\.dat", .*O_CREAT/ { printf "C " }
        /openat\(AT_FDCWD, "\.", .*O_DIRECTORY/ { directory = $NF }
        /fsync\(/ { fd = $0; sub(/.*fsync\(/, "", fd); sub(/\).*/, "", fd); if (fd == directory) printf "S " }
    ' trace.log)
    expect_eq "$calls" "C R S C " "creating, moving and syncing, in order"
    rm -f pemrod.dat.1
fi

# Numbers past 32 bits, and of any length, count: the next is still one
# higher, never a low number that playback highest first would take later.
for highest in 2147483647 4294967295 99999999999999999999; do
    rm -f pemrod.dat*
    : >"pemrod.dat.$highest"
    printf '\0\0\0\0\1' >pemrod.dat
    next=$(python3 -c "print($highest + 1)")
    e2e_start -- "$program" GAME.SAV
    wait_for_text "Earlier changes kept"
    expect_text 8 12 "They are kept as pemrod.dat.$next"
    expect_eq "$(file_hex "pemrod.dat.$next")" "00 00 00 00 01" "after pemrod.dat.$highest"
    send_keys Enter
    wait_for_gone "Earlier changes kept"
    quit
done

# Where no higher number can be named, the journal stays where it is, and
# the start says so and ends.
rm -f pemrod.dat*
highest=$(printf '9%.0s' {1..244})  # the longest name the file system takes
: >"pemrod.dat.$highest"
printf '\0\0\0\0\1' >pemrod.dat
e2e_start -- sh -c 'exec "$0" GAME.SAV 2>err.txt' "$program"
exited_with 1 "with no higher number left"
expect_eq "$(cat err.txt)" "Pemrod: pemrod.dat holds 1 change left by an earlier run, and no kept journal can be numbered above the highest here; it stays as it is. To undo them: pemrod --undo FILE pemrod.dat" \
    "with no higher number left: stderr"
expect_eq "$(file_hex pemrod.dat)" "00 00 00 00 01" "with no higher number left: pemrod.dat"
expect_eq "$(find . -name 'pemrod.dat.*' | wc -l)" 1 "with no higher number left: kept journals"
rm -f pemrod.dat*

# A pemrod.dat that is not a journal of ours is neither moved nor followed.
printf 'precious' >PRECIOUS
ln -s PRECIOUS pemrod.dat
e2e_start -- sh -c 'exec "$0" GAME.SAV 2>err.txt' "$program"
exited_with 1 "with a symbolic link for a journal"
expect_eq "$(cat err.txt)" "Sorry, can't create log file. Disk may be write protected. Check it out" "stderr"
expect_eq "$(cat PRECIOUS)" precious "the file behind the link"
[ -L pemrod.dat ] || fail "the symbolic link was moved"
compgen -G "pemrod.dat.*" >/dev/null && fail "something was moved aside through the link"
e2e_pass
