#!/usr/bin/env bash
# Fails single system calls of a real editing session (strace fault
# injection): whatever fails, the user is told, the file holds only what the
# journal can undo, and nothing is lost.
set -uo pipefail
source "$(dirname "$0")/journal.sh"
need_strace
work_in_scratch_directory
head -c 300 /dev/urandom >original

# run NAME PATH CALL ERROR WHEN KEYS...: the session with the WHEN-th CALL on
# PATH failing with ERROR.
run() {
    local name=$1 path=$2 call=$3 error=$4 when=$5
    shift 5
    cp original TARGET.BIN
    rm -f pemrod.dat
    strace -f -qq -o /dev/null -P "$path" -e trace="$call" -e inject="$call":error="$error":when="$when" \
        "$driver" TARGET.BIN "$@" >screen.txt 2>/dev/null
    status=$?
    case_name=$name
}

expect_text() {
    grep -qF -- "$1" screen.txt || fail "$case_name: the screen does not say \"$1\""
}

expect_journal_size() {
    [ "$(journal_size pemrod.dat)" = "$1" ] || fail "$case_name: pemrod.dat is $(journal_size pemrod.dat), not $1"
}

# The file is the original once the journal is played back: nothing was lost.
expect_recoverable() {
    cp TARGET.BIN recovered
    play_back recovered pemrod.dat
    cmp -s original recovered || fail "$case_name: the journal does not give the original back"
}

expect_unchanged() {
    cmp -s original TARGET.BIN || fail "$case_name: the file was changed"
}

one_edit=(Enter =41 Enter)
journal="$work/pemrod.dat"
target="$work/TARGET.BIN"

run "journal append, disk full" "$journal" pwrite64 ENOSPC 1 "${one_edit[@]}"
expect_text "The old value could not be recorded in pemrod.dat."
expect_text "(No space left on device)"
expect_unchanged
expect_journal_size 0

# The first record's sync is a whole one, so that the file's identity goes
# with it; later records need only their data.
run "journal sync, I/O error" "$journal" fsync EIO 1 "${one_edit[@]}"
expect_text "The old value could not be recorded in pemrod.dat."
expect_text "(Input/output error)"
expect_unchanged
expect_journal_size 0

run "second journal sync, I/O error" "$journal" fdatasync EIO 1 "${one_edit[@]}" "${one_edit[@]}"
expect_text "The old value could not be recorded in pemrod.dat."
expect_journal_size 5
expect_recoverable

run "second journal append, disk full" "$journal" pwrite64 ENOSPC 2 "${one_edit[@]}" "${one_edit[@]}"
expect_text "The byte was not changed."
expect_journal_size 5
[ "$(byte_at TARGET.BIN 0)" = 41 ] || fail "$case_name: the first edit is missing"
[ "$(byte_at TARGET.BIN 1)" = "$(byte_at original 1)" ] || fail "$case_name: the second byte was changed"
expect_recoverable

run "byte write, I/O error" "$target" pwrite64 EIO 1 "${one_edit[@]}"
expect_text "The byte could not be written to the file."
expect_text "(Input/output error)"
expect_unchanged
expect_journal_size 0

# The byte's sync comes once the keys stop.
run "byte sync, I/O error" "$target" fdatasync EIO 1 "${one_edit[@]}" Pause
expect_text "The disk did not confirm the new byte."
expect_text "Its old value is kept in pemrod.dat."
expect_journal_size 5
expect_recoverable

# Or at the kept answer, which then keeps nothing and the journal stays.
run "byte sync at the kept answer, I/O error" "$target" fdatasync EIO 1 Ins =4142 Esc Esc =y
expect_text "The disk did not confirm the new bytes."
expect_text "Their old values are kept in pemrod.dat."
expect_journal_size 10
expect_recoverable

# Two edits write the target twice; the third write is the playback's
# run of both bytes, and the two after it each byte alone.
two_edits_then_discard=("${one_edit[@]}" Enter =42 Enter Esc =n)
run "playback write, disk full" "$target" pwrite64 ENOSPC 3+ "${two_edits_then_discard[@]}"
expect_text "2 bytes could not be put back; the lowest is at offset 0."
expect_text "(No space left on device)"
expect_text "pemrod.dat is kept, also on quitting: see pemrod --undo."
expect_journal_size 10
expect_recoverable

# The run fails and so does the second byte alone: only that one is told.
run "playback write, one byte fails" "$target" pwrite64 ENOSPC 3+2 "${two_edits_then_discard[@]}"
expect_text "1 byte could not be put back; the lowest is at offset 0."
expect_journal_size 10
[ "$(byte_at TARGET.BIN 1)" = "$(byte_at original 1)" ] || fail "$case_name: the byte that could go back did not"
expect_recoverable

run "playback write, then quit" "$target" pwrite64 ENOSPC 3+ "${two_edits_then_discard[@]}" Enter =y
[ "$status" -eq 0 ] || fail "$case_name: the session did not quit (status $status)"
expect_journal_size 10
expect_recoverable

# The edits' own syncs wait for the keys to stop: the playback's is the first.
run "playback sync, I/O error" "$target" fdatasync EIO 1 "${two_edits_then_discard[@]}"
expect_text "The disk did not confirm the restored bytes."
expect_journal_size 10
expect_recoverable

finish
