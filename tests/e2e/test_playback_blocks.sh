#!/usr/bin/env bash
# The playback reads pemrod.dat a block of records at a time: more records
# than one block are all put back newest first, and a block that cannot be
# read stops the playback there with the journal kept, as before.
set -uo pipefail
source "$(dirname "$0")/journal.sh"
need_strace
work_in_scratch_directory
head -c 2000 /dev/zero >original

# 1,030 edits of byte after byte: one block of 1,024 records and 6 more.
keys=()
for ((i = 0; i < 1030; i++)); do keys+=(Enter =41 Enter); done

cp original TARGET.BIN
"$driver" TARGET.BIN "${keys[@]}" Esc =n >screen.txt 2>/dev/null
cmp -s original TARGET.BIN || fail "all records: the file is not the original again"
grep -qF "Error" screen.txt && fail "all records: an error was shown"

# Every read of pemrod.dat after the playback's first fails: the newest
# block is put back, the 6 oldest records are not, and the user is told.
# Before it the journal is read once to be checked on each Enter and once
# before each append, from the second edit on, and once before the playback.
checks=$((2 * (1030 - 1) + 1))
cp original TARGET.BIN
rm -f pemrod.dat
strace -f -qq -o /dev/null -P "$work/pemrod.dat" -e trace=pread64 \
    -e inject=pread64:error=EIO:when=$((checks + 2))+ \
    "$driver" TARGET.BIN "${keys[@]}" Esc =n >screen.txt 2>/dev/null
grep -qF "pemrod.dat could not be read to its end." screen.txt || fail "unreadable block: not told"
grep -qF "(Input/output error)" screen.txt || fail "unreadable block: no reason given"
[ "$(journal_size pemrod.dat)" = 5150 ] || fail "unreadable block: pemrod.dat is $(journal_size pemrod.dat)"
[ "$(byte_at TARGET.BIN 5)" = 41 ] || fail "unreadable block: an unread record was applied"
[ "$(byte_at TARGET.BIN 6)" = 00 ] || fail "unreadable block: the oldest record read was not applied"
[ "$(byte_at TARGET.BIN 1029)" = 00 ] || fail "unreadable block: the newest record was not applied"
cp TARGET.BIN recovered
play_back recovered pemrod.dat
cmp -s original recovered || fail "unreadable block: the journal does not give the original back"

finish
