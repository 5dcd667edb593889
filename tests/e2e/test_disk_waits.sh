#!/usr/bin/env bash
# When Pemrod waits for the disk. Start-up waits for nothing: a sync there
# can wait for every file lately written in the directory. The first edit
# has its record with the journal's identity of its file, and then the
# journal's name, on disk before the byte.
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
expect_waits "one edit" "$(waits Enter =41 Enter Esc =y =y)" \
    "pwrite64 journal;pwrite64 copy;fsync journal;fsync directory;pwrite64 target;fdatasync target;"
# Once the name is on disk, later records need not sync the directory again.
expect_waits "two edits" "$(waits Enter =41 Enter Right Enter =42 Enter Esc =y =y)" \
    "pwrite64 journal;pwrite64 copy;fsync journal;fsync directory;pwrite64 target;fdatasync target;pwrite64 journal;pwrite64 copy;fdatasync journal;pwrite64 target;fdatasync target;"
finish
