#!/usr/bin/env bash
# A beep on a terminal is its bell and no more: nothing sleeps after it, so a
# key typed 5 ms after the bell is taken in a field and in the window that
# answers a search that found nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/startup_helpers.sh"
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

_field_shows() { [ "$(screen_text 12 12 ${#1})" = "$1" ]; }

python3 -c "import sys; sys.stdout.buffer.write(bytes(i % 256 for i in range(1000)))" >"$E2E_DIR/DATA.BIN"
# Under strace where it can trace: the program then must make no call that sleeps.
tracer=()
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    tracer=(strace -f -qq -o "$E2E_DIR/trace" -e trace=nanosleep,clock_nanosleep,pause)
fi
# The first bell brings "1", the second Enter.
e2e_start -- python3 "$here/key_after_bell.py" 5 $'1\r' ${tracer[@]+"${tracer[@]}"} "$program" DATA.BIN
wait_for_text "0000F0" 20

# F8: "g" is refused with a beep; the "1" after it counts.
send_keys F8
wait_for_text "Goto offset" 10
send_text g
wait_for_text "Hex offset 1" 12
send_keys Enter
wait_for_gone "Goto offset" 10
wait_for_text "Offset 000001" 2

# A search for 00 00 finds nothing and beeps; the Enter after the bell closes
# the answer, and the cursor stays.
open_hex_search
for digits in 0 00 "00 0" "00 00 "; do
    send_text 0
    _e2e_poll "$E2E_TIMEOUT" _field_shows "$digits" || fail "timed out waiting for \"$digits\" in the field"
done
send_keys Enter
wait_for_gone "Hex Search" 10
wait_for_text "Offset 000001" 2
expect_attr 15 5 2F

quit
if [ ${#tracer[@]} -gt 0 ]; then
    expect_eq "$(grep -v 'exited with\|+++' "$E2E_DIR/trace")" "" "calls that sleep"
fi
e2e_pass
