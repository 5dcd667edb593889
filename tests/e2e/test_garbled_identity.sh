# A journal whose identity is there but cannot be read as one may name any
# file: --undo refuses it as a journal of another file, says what is wrong,
# and plays it only when forced. A journal with no identity at all still goes in.
source "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
if ! python3 -c 'import os, sys; open("probe", "w"); os.setxattr("probe", "user.pemrod.file", b"x")' 2>/dev/null; then
    echo "SKIP: this file system keeps no extended attributes"
    exit 0
fi
printf 'UVWXYZ' >SVC2

# garble NAME TEXT : a journal NAME of one record (offset 0, old byte 41)
# whose identity is TEXT, bytes written as Python escapes.
garble() {
    printf '\0\0\0\0A' >"$1"
    python3 -c 'import os, sys; os.setxattr(sys.argv[1], "user.pemrod.file", eval("b\"" + sys.argv[2] + "\""))' "$1" "$2"
}
undo() {
    "$program" --undo "$@" </dev/null >out.txt 2>err.txt
    status=$?
}

path=$(realpath SVC2)
while IFS='|' read -r name text why; do
    garble J "$text"
    undo SVC2 J
    expect_eq "$status" 1 "$name: exit status"
    expect_eq "$(cat err.txt)" "pemrod: J names the file it was made for in a form that cannot be read ($why); nothing was written. To put it into SVC2 all the same: pemrod --undo --force SVC2 J" \
        "$name: stderr"
    expect_eq "$(cat SVC2)" UVWXYZ "$name: the file"
    [ -e J ] || fail "$name: the journal went"
done <<EOF_CASES
garbage|no identity at all|its device line is missing or wrong
empty||it is empty
partial|device 1\\ninode 2\\n|its size line is missing or wrong
past 64 bits|device 1\\ninode 18446744073709551616\\nsize 6\\npath $path|its inode is past 64 bits
a sign|device -1\\ninode 2\\nsize 6\\npath $path|its device line is missing or wrong
duplicate keys|device 1\\ndevice 2\\ninode 2\\nsize 6\\npath $path|its inode line is missing or wrong
binary bytes|device 1\\ninode 2\\nsize 6\\npath $path\\x00\\xff|it holds a zero byte
no path|device 1\\ninode 2\\nsize 6\\npath |its path is empty
size past any file|device 1\\ninode 2\\nsize 9223372036854775808\\npath $path|its size is larger than any file's
EOF_CASES

# --force puts it in all the same.
garble J "nothing to read"
undo --force SVC2 J
expect_eq "$status" 0 "forced: exit status"
expect_eq "$(cat SVC2)" AVWXYZ "forced: the file"
[ -e J ] && fail "forced: the journal stayed"
e2e_pass
