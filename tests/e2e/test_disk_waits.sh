#!/usr/bin/env bash
# When Pemrod waits for the disk. Start-up waits for nothing: a sync there
# can wait for every file lately written in the directory. The first edit
# has its record with the journal's identity of its file, and then the
# journal's name, on disk before the byte. Every typed byte has its record
# on disk before it is written; the file's own sync waits until the keys
# stop, or until a kept answer, an undo or a discard needs it. Keys that
# came together are written together: one journal sync for all of them.
set -uo pipefail
source "$(dirname "$0")/journal.sh"
need_strace
work_in_scratch_directory
head -c 600 /dev/urandom >TARGET.BIN

# waits KEY... : the session's file writes and syncs, one per line, each
# named by what it acts on (target, journal, directory, or copy: the run's
# unnamed copy of the journal's old values, which is never waited for).
waits() {
    rm -f pemrod.dat
    strace -qq -o trace.txt -e trace=openat,pwrite64,fsync,fdatasync "$driver" TARGET.BIN "$@" >/dev/null
    awk '
        /openat\(AT_FDCWD, "TARGET.BIN"/ { name[$NF] = "target" }
        /openat\(AT_FDCWD, "pemrod.dat"/ { name[$NF] = "journal" }
        /openat\(AT_FDCWD, "\."/ { name[$NF] = "directory" }
        /openat\(AT_FDCWD, "\.", .*O_TMPFILE/ { name[$NF] = "copy" }
        /^(pwrite64|fsync|fdatasync)\(/ {
            call = $0; sub(/\(.*/, "", call)
            fd = $0; sub(/^[a-z0-9]*\(/, "", fd); sub(/[,)].*/, "", fd)
            print call, name[fd]
        }' trace.txt | tr '\n' ';'
}

expect_waits() {
    [ "$2" = "$3" ] || fail "$1: got \"$2\", expected \"$3\""
}

expect_waits "start-up and quit" "$(waits Esc =y)" ""
first="pwrite64 journal;pwrite64 copy;fsync journal;fsync directory;pwrite64 target;"
# The kept answer waits for the byte.
expect_waits "one edit" "$(waits Enter =41 Enter Esc =y =y)" "${first}fdatasync target;"
# Once the name is on disk, later records need not sync the directory again.
# Typed one by one, each byte waits for its record; the file is synced once
# the keys stop.
expect_waits "two edits, then a pause" "$(waits Enter =41 Enter Right Enter =42 Enter Pause Esc =y =y)" \
    "${first}pwrite64 journal;pwrite64 copy;fdatasync journal;pwrite64 target;fdatasync target;"
expect_waits "two edits, a pause after each" \
    "$(waits Enter =41 Enter Pause Right Enter =42 Enter Pause Esc =y =y)" \
    "${first}fdatasync target;pwrite64 journal;pwrite64 copy;fdatasync journal;pwrite64 target;fdatasync target;"
# Twenty digits in one write in typing mode: the ten bytes as one run, its
# records in one write and one sync, its bytes in one write.
expect_waits "twenty digits in one write" "$(waits Ins { =00112233445566778899 } Pause Esc =y =y)" \
    "${first}fdatasync target;"
# Enter edits in one write, the same; each is still a step of its own, and
# the undo (its bytes kept for a redo) waits for the disk to hold the old
# byte before its record goes.
expect_waits "three Enter edits in one write, one undone" \
    "$(waits { Enter =41 Enter Enter =42 Enter Enter =4 Enter } CtrlU Esc =y =y)" \
    "${first}pwrite64 copy;pwrite64 target;fdatasync target;fdatasync journal;"
expect_waits "a typed byte undone" "$(waits Ins =41 CtrlU Esc =y)" \
    "${first}pwrite64 copy;pwrite64 target;fdatasync target;fdatasync journal;"
expect_waits "a typed byte discarded" "$(waits Ins =41 Esc Esc =n =y)" \
    "${first}pwrite64 target;fdatasync target;"

# journal_read KEY... : the bytes the session read from pemrod.dat.
journal_read() {
    rm -f pemrod.dat
    strace -qq -o trace.txt -e trace=openat,pread64 "$driver" TARGET.BIN "$@" >/dev/null
    awk '
        /openat\(AT_FDCWD, "pemrod.dat"/ { journal[$NF] = 1 }
        /^pread64\(/ {
            fd = $0; sub(/^pread64\(/, "", fd); sub(/,.*/, "", fd)
            if (fd in journal) total += $NF
        }
        END { print total + 0 }' trace.txt
}

# The check before each change reads the journal's last block, not all of
# it: after a fill of 5 MiB (a journal of 25 MiB), a fill's check, an
# Enter edit's and a typed byte's read at most the records of the last KiB each.
head -c $((5 * 1024 * 1024)) /dev/urandom >TARGET.BIN
read_bytes=$(journal_read CtrlSpace End CtrlF =ab Enter Home Enter =41 Enter Ins =7 Esc Esc =y =y)
[ "$read_bytes" -le $((4 * 1024)) ] || fail "the checks read $read_bytes bytes of the journal"
echo "bytes of the journal read after a 5 MiB fill: $read_bytes"
finish
