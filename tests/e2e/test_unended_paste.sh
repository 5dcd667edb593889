# A paste whose closing bracket never comes ends once nothing more of it has
# come for a while: it is refused with one beep, and keys typed after that
# are keys again. A paste that keeps coming, however slowly, is never cut.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cd "$E2E_DIR" || exit 1
head -c 300 /dev/zero >DATA.BIN
first_bytes() { file_hex DATA.BIN | cut -c1-14; }

# The beep that refuses the paste brings Enter, as a user pressing it then
# would: in a paste that never ended, Enter would be its text.
e2e_start -- python3 "$here/key_after_bell.py" 5 $'\r' "$program" DATA.BIN
wait_for_attr 12 5 2F
send_bytes 1b 5b 32 30 30 7e 34 31 20 34 32
wait_for_attr 12 5 4F
send_text "43"
send_keys Enter
wait_for_attr 15 5 2F
expect_eq "$(first_bytes)" "43 00 00 00 00" "after the paste that never ended"

# The pieces of a slow paste come well within the time one may pause.
send_bytes 1b 5b 32 30 30 7e
for piece in 34 34 20 34 35 20 34 36; do
    sleep 0.3
    send_bytes $piece
done
send_bytes 1b 5b 32 30 31 7e
wait_for_attr 24 5 2F
expect_eq "$(first_bytes)" "43 44 45 46 00" "after the slow paste"
quit_keeping() {
    send_keys Escape
    wait_for_text "Save changes"
    send_text y
    wait_for_text "Do you really want to quit"
    send_keys Enter
    exited_with 0 "quitting"
}
quit_keeping
e2e_pass
