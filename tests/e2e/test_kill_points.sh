#!/usr/bin/env bash
# Kills scripted editing sessions at every system call that touches the
# target file or the journal, and checks that playing back what pemrod.dat
# holds at that moment always gives the original file back.
set -uo pipefail
source "$(dirname "$0")/journal.sh"
need_strace
work_in_scratch_directory
head -c 600 /dev/urandom >original

kill_points=0
# Runs the keys to their end once for each call of each kind, killed there.
kill_at_every_call() {
    local call n status
    for call in pwrite64 fsync fdatasync ftruncate unlink openat close; do
        for ((n = 1; ; n++)); do
            cp original TARGET.BIN
            rm -f pemrod.dat
            # The journal is named relative to the working directory when it is
            # made and deleted. The braces send the shell's "Killed" notice away.
            { strace -f -qq -o /dev/null -P "$work/TARGET.BIN" -P "$work/pemrod.dat" -P pemrod.dat \
                -e trace="$call" -e inject="$call":signal=SIGKILL:when="$n" \
                "$driver" TARGET.BIN "$@" >screen.txt; } 2>/dev/null
            status=$?
            # The session ran to its end: every call of this kind has been a kill point.
            [ "$status" -eq 137 ] || break
            kill_points=$((kill_points + 1))
            [ "$(stat -c %s TARGET.BIN)" -eq 600 ] || fail "$call #$n: the file changed its length"
            play_back TARGET.BIN pemrod.dat
            cmp -s original TARGET.BIN || fail "$call #$n: playback does not give the original back"
        done
        [ "$status" -eq 0 ] || fail "$call: the session without a kill ended with status $status"
        echo "$call: $((n - 1)) kill points"
    done
    cmp -s original TARGET.BIN || fail "the finished session did not restore the file"
    [ -e pemrod.dat ] && fail "pemrod.dat is left after quitting"
}

# Hexadecimal and character edits, a byte changed twice, a page turned, a
# discard that stays, more edits, and a discard that quits.
kill_at_every_call Enter =41 Enter Left Enter =7 Enter F1 Enter =Z PgDn Enter =q Esc =n =n \
    F1 Enter =cc Enter End Enter =0 Enter Esc =n =y
# Typing in both panes, a paste, step undo and redo, a change that drops
# what could be redone, and a discard that quits.
kill_at_every_call Ins =a1b2 F1 =xy F1 +"de ad be ef" CtrlU CtrlU CtrlR Right =77 CtrlR \
    CtrlU CtrlU Esc Esc =n =y
# A fill of a selection across a page, its undo and redo, a copy pasted
# on the next page, and a discard that quits.
kill_at_every_call PgDn Left Left CtrlSpace Right Right Right CtrlF =ab Enter CtrlU CtrlR Home \
    CtrlSpace Right Right CtrlK PgDn CtrlY Esc =n =y
# A typed run across a page, one step undone and redone twice; a run on
# the last bytes, whose last digits write nothing, undone; and a discard
# that quits.
kill_at_every_call PgDn Left Left Left Ins =11223344 CtrlU CtrlR CtrlU CtrlR End Left =aabbccdd \
    CtrlU Esc Esc =n =y
# Bursts, as keys pile up while a sync runs: typed runs written whole, the
# file synced once the keys stop, a run undone and another typed on, Enter
# edits in one write, undone and redone, and a discard that quits.
kill_at_every_call Ins { =a1b2c3d4 } Pause { =e5f6 } CtrlU { =0708 } Esc \
    { Enter =11 Enter Enter =22 Enter } Pause CtrlU CtrlR Esc =n =y
# A file read in over the bytes at the cursor and undone, read in again,
# every match from 0x02 on replaced, undone and redone, and a discard
# that quits.
printf 'ABABABAB' >IN.BIN
kill_at_every_call Down CtrlT =IN.BIN Enter CtrlU Up CtrlT =IN.BIN Enter F2 Enter =4142 Enter Enter \
    CtrlBracket =5a5a Enter =y Enter CtrlU CtrlR Esc =n =y
[ "$kill_points" -ge 60 ] || fail "only $kill_points kill points were reached"

# The driver draws on no terminal, so the large fills below are killed
# once, not again for each other terminal type the suite runs on.
if [ -n "${E2E_TERM:-}" ]; then
    echo "$kill_points kill points"
    finish
    exit 0
fi

# A fill of more than a part of records (they are synced every 4 MiB), run
# whole and stopped by ESC in its second part, each followed by its undo:
# too many calls to kill at each, so at the first and last few of each kind
# and at twenty between.
playback="$(dirname "$driver")/reference_playback"
head -c $((6 * 1024 * 1024 + 300)) /dev/urandom >large
kill_at_sampled_calls() {
    local call n calls status points
    for call in pwrite64 fsync fdatasync ftruncate; do
        cp large TARGET.BIN
        rm -f pemrod.dat
        strace -f -qq -o trace.txt -P "$work/TARGET.BIN" -P "$work/pemrod.dat" -P pemrod.dat -e trace="$call" \
            "$driver" TARGET.BIN "$@" >screen.txt
        calls=$(grep -c "^[0-9]* *$call(" trace.txt)
        points=$( (seq 1 3; seq $((calls - 2)) "$calls"; seq 1 $((calls / 20 + 1)) "$calls") |
            awk -v calls="$calls" '$1 >= 1 && $1 <= calls' | sort -un)
        for n in $points; do
            cp large TARGET.BIN
            rm -f pemrod.dat
            { strace -f -qq -o /dev/null -P "$work/TARGET.BIN" -P "$work/pemrod.dat" -P pemrod.dat \
                -e trace="$call" -e inject="$call":signal=SIGKILL:when="$n" \
                "$driver" TARGET.BIN "$@" >screen.txt; } 2>/dev/null
            status=$?
            [ "$status" -eq 137 ] || fail "$call #$n of $calls: not killed (status $status)"
            kill_points=$((kill_points + 1))
            [ "$(stat -c %s TARGET.BIN)" -eq $((6 * 1024 * 1024 + 300)) ] || fail "$call #$n: the length changed"
            [ ! -f pemrod.dat ] || "$playback" TARGET.BIN pemrod.dat || fail "$call #$n: no playback"
            cmp -s large TARGET.BIN || fail "$call #$n of $calls: playback does not give the original back"
        done
        echo "$call: $(echo $points | wc -w) of $calls calls killed at"
    done
}
kill_points=0
kill_at_sampled_calls Home CtrlSpace End CtrlF =5a Enter CtrlU Esc =y
kill_at_sampled_calls Home CtrlSpace End CtrlF =5a Enter EscAfter=150 Enter CtrlU Esc =y
[ "$kill_points" -ge 50 ] || fail "only $kill_points kill points were reached in the large fills"
echo "$kill_points kill points in the large fills"
finish
