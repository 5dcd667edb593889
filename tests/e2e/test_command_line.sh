# The options: help and version without a terminal, "--" before a file
# named like an option, and an unknown option refused before anything opens.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
cd "$E2E_DIR" || exit 1
printf 'ABC' >-x

# run_without_terminal ARG... : status, stdout and stderr of one run, with no
# terminal to open, so only what comes before the terminal can succeed.
run_without_terminal() {
    "$program" "$@" </dev/null >out.txt 2>err.txt
    status=$?
}

for option in -h --help; do
    run_without_terminal "$option"
    expect_eq "$status" 0 "$option: exit status"
    expect_eq "$(head -n 1 out.txt)" "Usage: pemrod [OPTION]... [FILE]" "$option: first line"
    grep -q -- "-V, --version" out.txt || fail "$option: no --version in the help"
    [ -s err.txt ] && fail "$option: wrote on stderr: $(cat err.txt)"
    # An 80-column terminal shows every line whole.
    expect_eq "$(awk 'length > 79' out.txt)" "" "$option: lines over 79 columns"
done

for option in -V --version "GAME.SAV --version"; do
    # shellcheck disable=SC2086
    run_without_terminal $option
    expect_eq "$status" 0 "$option: exit status"
    expect_eq "$(cat out.txt)" "Pemrod 1.0a" "$option: output"
    [ -s err.txt ] && fail "$option: wrote on stderr: $(cat err.txt)"
done

# A failed write of the help or the version is not a success, and says why.
for option in --help -V; do
    "$program" "$option" >/dev/full 2>err.txt
    expect_eq "$?" 1 "exit status of $option into a full disk"
    expect_eq "$(cat err.txt)" "pemrod: cannot write to standard output (No space left on device)" \
        "stderr of $option into a full disk"
done
"$program" --help >&- 2>err.txt
expect_eq "$?" 1 "exit status of --help into a closed stdout"
grep -q "^pemrod: cannot write to standard output (" err.txt || fail "stderr of a closed stdout: $(cat err.txt)"

# Unknown options: the reason and the usage on stderr, every line within 79
# columns, status 2, nothing on stdout; a file named -x needs "--" before it.
for words in "-x" "--frobnicate" "-hq" "GAME.SAV -x"; do
    # shellcheck disable=SC2086
    run_without_terminal $words
    expect_eq "$status" 2 "$words: exit status"
    expect_eq "$(sed 1d err.txt)" "$(printf '%s\n' 'Usage: pemrod [-h] [-V] [-l] [-r] [--compare OTHER] [--] [FILE]' \
        '  or:  pemrod --undo [--force] FILE [JOURNAL]')" "$words: usage on stderr"
    grep -q "^pemrod: unknown option '-.*'$" err.txt || fail "$words: stderr says \"$(cat err.txt)\""
    expect_eq "$(awk 'length > 79' err.txt)" "" "$words: lines over 79 columns"
    [ -s out.txt ] && fail "$words: wrote on stdout: $(cat out.txt)"
done
# The status tells what was wrong with the command line even where the
# line itself cannot be written.
"$program" -x 2>/dev/full
expect_eq "$?" 2 "exit status of an unknown option with stderr on a full disk"
[ -e pemrod.dat ] && fail "an option run created pemrod.dat"

e2e_start -- "$program" -- -x
wait_for_text "Filename           -x " 2
expect_text 3 2 "Offset 000000"
quit
expect_eq "$(cat -- -x)" "ABC" "bytes of -x"
e2e_pass
