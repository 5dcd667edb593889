#!/usr/bin/env bash
# Builds Pemrod and starts it on FILE (options may come first), or on a fresh
# copy of the demo file that is removed again when the editor ends.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

# step TEXT COMMAND... : one line for the step; its output only if it fails.
step() {
    local log status=0
    echo "$1" >&2
    log="$(mktemp "${TMPDIR:-/tmp}/pemrod-run-XXXXXX")"
    "${@:2}" >"$log" 2>&1 || status=$?
    [ "$status" -ne 0 ] && { cat "$log" >&2; echo "Failed: $1" >&2; }
    rm -f "$log"
    return "$status"
}

step "Checking what the build needs ..." bash "$here/scripts/install-deps.sh"
step "Configuring the build in $here/build ..." \
    cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "Building Pemrod ..." cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" --target pemrod

if [ $# -ge 1 ]; then
    exec "$here/build/pemrod" "$@"
fi
# The demo runs on a copy in a directory of its own, so its journal and its
# edits never touch the repository.
demo_dir="$(mktemp -d "${TMPDIR:-/tmp}/pemrod-demo-XXXXXX")"
cp "$here/demo/DEMO.BIN" "$demo_dir/DEMO.BIN"
status=0
(cd "$demo_dir" && "$here/build/pemrod" DEMO.BIN) || status=$?
# Ended from outside, the editor may have left changes and their journal
# there: keep them for the user to look at.
if [ "$status" -eq 0 ]; then
    rm -rf "$demo_dir"
else
    echo "Demo copy kept: $demo_dir" >&2
fi
exit "$status"
