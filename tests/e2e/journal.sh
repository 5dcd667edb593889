# Shared by the tests that drive edit_driver under strace: a reference
# playback of pemrod.dat and a few checks. Source it; $1 of the test is the
# pemrod binary, edit_driver stands beside it.

driver="$(cd "$(dirname "$1")" && pwd)/edit_driver"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Needs strace and the right to trace a child; otherwise the test is skipped
# (status 0 with a note, as ctest has no other way to hear of it here).
need_strace() {
    if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
        echo "SKIP: strace cannot trace here"
        exit 0
    fi
}

# Moves the test into a directory of its own, removed when it ends.
work_in_scratch_directory() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work" || exit 1
}

# Plays the whole records of JOURNAL back into FILE, newest first, leaving
# out any that name a byte past the file's end.
play_back() {
    local file=$1 journal=$2 size
    [ -f "$journal" ] || return 0
    size=$(stat -c %s "$file")
    od -An -v -tu1 -w5 "$journal" | awk 'NF == 5' | tac |
        while read -r b0 b1 b2 b3 value; do
            local offset=$((b0 + b1 * 256 + b2 * 65536 + b3 * 16777216))
            [ "$offset" -lt "$size" ] || continue
            printf "$(printf '\\%03o' "$value")" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
        done
}

journal_size() { [ -f "$1" ] && stat -c %s "$1" || echo none; }

byte_at() { od -An -tx1 -j "$2" -N1 "$1" | tr -d ' '; }

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "PASS"
}
