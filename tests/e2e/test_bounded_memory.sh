#!/usr/bin/env bash
# Memory does not grow with the work: a 16 MiB fill, its undo and redo and
# a 16 MiB copy pasted leave the peak resident set within 256 KiB of a run
# that only starts and quits, whatever the journal, the bytes to redo and
# the copy hold.
set -uo pipefail
source "$(dirname "$0")/journal.sh"
work_in_scratch_directory
head -c $((16 * 1024 * 1024 + 4096)) /dev/urandom >TARGET.BIN

peak_of() {
    rm -f pemrod.dat peak.txt
    EDIT_DRIVER_PEAK=peak.txt "$driver" TARGET.BIN "$@" >/dev/null
    cat peak.txt
}

fresh=$(peak_of Esc =y)
worked=$(peak_of CtrlSpace End CtrlF =ab Enter CtrlU CtrlR CtrlSpace End CtrlK Home CtrlY Esc =y =y)
echo "peak resident set: $fresh KiB fresh, $worked KiB after the work"
[ -n "$fresh" ] && [ -n "$worked" ] || fail "no peak was noted"
[ "$worked" -le $((fresh + 256)) ] || fail "the work took $((worked - fresh)) KiB more than a fresh run"
[ ! -e pemrod.dat ] || [ ! -s pemrod.dat ] || fail "the kept changes left records behind"
finish
