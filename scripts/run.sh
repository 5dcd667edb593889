#!/usr/bin/env bash
# Builds Pemrod and starts it on FILE, or on a fresh copy of the demo file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

bash "$here/scripts/install-deps.sh" >&2
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" --target pemrod >/dev/null

if [ $# -ge 1 ]; then
    exec "$here/build/pemrod" "$@"
fi
# The demo runs on a copy in a directory of its own, so its journal and its
# edits never touch the repository.
demo_dir="$(mktemp -d "${TMPDIR:-/tmp}/pemrod-demo-XXXXXX")"
cp "$here/demo/DEMO.BIN" "$demo_dir/DEMO.BIN"
cd "$demo_dir"
echo "Demo copy: $demo_dir/DEMO.BIN" >&2
exec "$here/build/pemrod" DEMO.BIN
