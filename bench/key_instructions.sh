#!/usr/bin/env bash
# Instructions the viewer spends per Right, Down, PgDn and edit, counted by
# callgrind on the scripted driver: a run with N presses less a run with none,
# divided by N. Figures do not vary from run to run, so one run each is enough.
# usage: bench/key_instructions.sh [path/to/edit_driver] [presses]
set -euo pipefail
driver=$(realpath "${1:-build/edit_driver}")
presses=${2:-200}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-keys-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 -c "open('BENCH.BIN', 'wb').write(bytes(i % 256 for i in range(51200)))"

# Total instructions of one driver run with the given keys.
instructions() {
    rm -f pemrod.dat callgrind.out
    valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$driver" BENCH.BIN "$@" \
        >/dev/null 2>&1 || true
    sed -n 's/^summary: *//p' callgrind.out
}

base=$(instructions)
for key in Right Down PgDn; do
    keys=()
    for ((i = 0; i < presses; i++)); do keys+=("$key"); done
    total=$(instructions "${keys[@]}")
    echo "$key $(((total - base) / presses)) instructions per press ($presses presses)"
done
# An edit is Enter, two digits and Enter; the cursor moves on after each.
keys=()
for ((i = 0; i < presses; i++)); do keys+=(Enter =41 Enter); done
total=$(instructions "${keys[@]}")
echo "edit $(((total - base) / presses)) instructions per edit ($presses edits)"

