# pemrod --undo FILE [JOURNAL] with no screen: what it refuses, and a
# playback that cannot be whole, which keeps the journal and says why.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
printf 'ABCDEF' >original

# journal_of OFFSET:HEX... : a journal whose records put HEX back at OFFSET.
journal_of() {
    local record
    for record in "$@"; do
        printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x\\x%s' $((${record%:*} & 255)) \
            $((${record%:*} >> 8 & 255)) $((${record%:*} >> 16 & 255)) $((${record%:*} >> 24)) "${record#*:}")"
    done
}

# belongs_to FILE JOURNAL : JOURNAL says it was made for FILE, as a run's
# journal does (the extended attribute user.pemrod.file).
belongs_to() {
    python3 - "$1" "$2" <<'PY'
import os, sys
st = os.stat(sys.argv[1])
os.setxattr(sys.argv[2], "user.pemrod.file", b"device %d\ninode %d\nsize %d\npath %s" % (
    st.st_dev, st.st_ino, st.st_size, os.path.realpath(sys.argv[1]).encode()))
PY
}

undo() {
    "$program" --undo "$@" </dev/null >out.txt 2>err.txt
    status=$?
}

# expect_refused WHAT STDERR : status 1, the reason on stderr, nothing on
# stdout, and neither the file nor the journal touched.
expect_refused() {
    expect_eq "$status" 1 "$1: exit status"
    expect_eq "$(cat err.txt)" "$2" "$1: stderr"
    [ -s out.txt ] && fail "$1: wrote on stdout: $(cat out.txt)"
    expect_eq "$(cat T.BIN)" "XBCDEF" "$1: the file"
}

# The byte at 0 was 'A'; the journal says so.
reset() {
    printf 'XBCDEF' >T.BIN
    rm -rf J pemrod.dat
    journal_of 0:41 >J
    belongs_to T.BIN J
}

reset
ln -s J LINK
undo T.BIN LINK
expect_refused "a symbolic link for a journal" "pemrod: LINK is a symbolic link; name the journal itself; nothing was written."
[ -e J ] || fail "the journal behind the link was deleted"

reset
mkfifo FIFO
undo T.BIN FIFO
expect_refused "a FIFO for a journal" "pemrod: FIFO is not a regular file; nothing was written."

# A journal a start would refuse is refused here too: a second name, or
# another user's, may have been planted to be played into the file.
reset
ln J SECOND
undo T.BIN J
expect_refused "a journal with a second name" "pemrod: J has a second name (a hard link); nothing was written."
rm SECOND
ln J pemrod.dat
undo T.BIN
expect_refused "a pemrod.dat with a second name" \
    "pemrod: pemrod.dat has a second name (a hard link); nothing was written."
expect_eq "$(file_hex J)" "00 00 00 00 41" "a journal with a second name: the journal"
if [ "$(id -u)" -eq 0 ]; then
    reset
    chown 65534 J
    undo T.BIN J
    expect_refused "another user's journal" "pemrod: J belongs to another user; nothing was written."
    [ -e J ] || fail "another user's journal was deleted"
fi

reset
undo T.BIN MISSING
expect_refused "a missing journal" "pemrod: cannot open MISSING (No such file or directory); nothing was written."

reset
undo MISSING J
expect_eq "$status" 1 "a missing file: exit status"
expect_eq "$(cat err.txt)" "pemrod: cannot open MISSING for writing (No such file or directory); J is untouched." \
    "a missing file: stderr"
expect_eq "$(file_hex J)" "00 00 00 00 41" "a missing file: the journal"

reset
undo T.BIN T.BIN
expect_refused "the file as its own journal" "pemrod: T.BIN is the file itself; nothing was written."

undo T.BIN
expect_refused "no pemrod.dat here" \
    "pemrod: cannot open pemrod.dat (No such file or directory); nothing was written."

# The file and the journal of a Pemrod still running are both locked.
reset
e2e_start -- "$program" T.BIN
wait_for_text "T.BIN" 2
undo T.BIN J
expect_refused "a file a running Pemrod has open" \
    "pemrod: T.BIN is in use by another program; quit the Pemrod that has it open first; J is untouched."
printf 'XBCDEF' >OTHER.BIN
undo OTHER.BIN pemrod.dat
expect_eq "$status" 1 "the journal of a running Pemrod: exit status"
expect_eq "$(cat err.txt)" \
    "pemrod: pemrod.dat is the journal of a Pemrod still running; answer it there; nothing was written." \
    "the journal of a running Pemrod: stderr"
quit

# A record past the end is skipped and told; the rest are put back, and the
# journal stays for another try.
reset
journal_of 0:41 9:5a 1:42 70000:00 >J
belongs_to T.BIN J
undo T.BIN J
expect_eq "$status" 1 "records past the end: exit status"
expect_eq "$(cat err.txt)" "pemrod: 2 bytes put back into T.BIN from J, but 2 records name offsets at or past the end of T.BIN (the lowest 0x9): skipped; J is kept." \
    "records past the end: stderr"
expect_eq "$(cat T.BIN)" "ABCDEF" "records past the end: the file"
[ -e J ] || fail "records past the end: the journal was deleted"

# A piece of a record at the end is left out: a crash cut its append short,
# before its byte was ever written.
reset
{ journal_of 0:41; printf '\x02\x00'; } >J
belongs_to T.BIN J
undo T.BIN J
expect_eq "$status" 0 "a piece of a record: exit status"
expect_eq "$(cat out.txt)" \
    "pemrod: 1 byte put back into T.BIN from J (a piece of a record at its end left out); J deleted." \
    "a piece of a record: stdout"
expect_eq "$(cat T.BIN)" "ABCDEF" "a piece of a record: the file"

# Every byte went back, but the line that says so could not be written:
# not a success, and stderr says what was done.
reset
"$program" --undo T.BIN J </dev/null >/dev/full 2>err.txt
expect_eq "$?" 1 "a full stdout: exit status"
expect_eq "$(cat err.txt)" \
    "pemrod: 1 byte put back into T.BIN from J; J deleted, but standard output could not be written (No space left on device)." \
    "a full stdout: stderr"
expect_eq "$(cat T.BIN)" "ABCDEF" "a full stdout: the file"
[ -e J ] && fail "a full stdout: the journal stayed"

# Names with control bytes come out escaped.
reset
name=$'J\e[2J'
mv J "$name"
undo T.BIN "$name"
expect_eq "$status" 0 "a journal with ESC in its name: exit status"
expect_eq "$(cat out.txt)" 'pemrod: 1 byte put back into T.BIN from J\x1b[2J; J\x1b[2J deleted.' \
    "a journal with ESC in its name: stdout"

# A UTF-8 name shows as itself where the locale is UTF-8. Elsewhere the
# terminal may be an 8-bit one, to which the 0x9B inside "Û" is CSI: that
# byte is escaped there, the printable ones around it are not.
reset
name=$'JÛ2J€'
mv J "$name"
undo T.BIN "$name"
expect_eq "$(cat out.txt)" "pemrod: 1 byte put back into T.BIN from $name; $name deleted." \
    "a journal with a UTF-8 name: stdout"
reset
mv J "$name"
LC_ALL=C undo T.BIN "$name"
expect_eq "$status" 0 "a UTF-8 name in the C locale: exit status"
shown=$'J\xc3\\x9b2J\xe2\\x82\xac'
expect_eq "$(cat out.txt)" "pemrod: 1 byte put back into T.BIN from $shown; $shown deleted." \
    "a UTF-8 name in the C locale: stdout"

# Words that are not FILE [JOURNAL]: usage, status 2.
for words in "--undo" "--undo A B C"; do
    # shellcheck disable=SC2086
    "$program" $words </dev/null >out.txt 2>err.txt
    expect_eq "$?" 2 "$words: exit status"
    expect_eq "$(head -n 2 err.txt)" "$(printf '%s\n' "pemrod: --undo takes FILE and at most one JOURNAL" \
        "Usage: pemrod [-h] [-V] [-l] [-r] [--compare OTHER] [--] [FILE]")" "$words: stderr"
done
e2e_pass
