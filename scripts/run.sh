#!/usr/bin/env bash
# Builds Pemrod and starts it on FILE (options may come first), or on a fresh
# copy of the demo file that is removed again when the editor ends.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

bash "$here/scripts/install-deps.sh" >&2
echo "Building Pemrod in $here/build ..." >&2
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" --target pemrod >&2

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
