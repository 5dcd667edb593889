# Steps the start-up and ending tests share; sourced after lib.sh.

# exited_with STATUS WHAT : the program has ended with STATUS.
exited_with() {
    wait_for_exit || fail "$2: the program did not end"
    expect_eq "$E2E_STATUS" "$1" "$2: exit status"
}

# Each key waits for the screen to answer the one before, so a failure
# names the step.
quit() {
    send_keys Escape
    wait_for_text "Do you really want to quit"
    send_keys Enter
    exited_with 0 "quitting"
}

# type_name TEXT : into the "Load a file" field.
type_name() {
    local i
    for ((i = 1; i <= ${#1}; i++)); do
        send_text "${1:i-1:1}"
        wait_for_text "File ${1:0:i}" 12
    done
}
