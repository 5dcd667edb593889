#!/usr/bin/env bash
# scripts/check_layers.sh on a copy of the tree: it passes on the tree as it
# is, and fails on each planted way of running up a room, naming it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pemrod-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT

fresh_copy() {
    rm -rf "$work/tree" && mkdir -p "$work/tree"
    cp -r "$repo/src" "$work/tree/src"
}

# expect WANT SAYS: the check's status (pass or fail) and, on a failure, a
# part of what it says.
failures=0
expect() {
    local said status=pass
    said=$(bash "$repo/scripts/check_layers.sh" "$work/tree" 2>&1) || status=fail
    if [ "$status" != "$1" ] || ! grep -qF -- "$2" <<<"$said"; then
        echo "FAIL: $3: wanted $1 saying '$2', got $status: $said"
        failures=$((failures + 1))
    fi
}

fresh_copy
expect pass "" "the tree as it is"

fresh_copy
sed -i '1a #include "viewer/command.h"' "$work/tree/src/console/keys.cpp"
expect fail "src/console/keys.cpp: console includes the higher room viewer" "an include running up"

fresh_copy
printf '#pragma once\nvoid planted_call(int times);\n' >"$work/tree/src/screen/planted.h"
printf '#include "screen/planted.h"\nvoid planted_call(int) {\n}\n' >"$work/tree/src/tools/planted.cpp"
expect fail "src/screen/planted.h: screen declares planted_call, which the higher room tools defines" \
    "a lower header declaring a higher room's function"

fresh_copy
printf '#pragma once\nvoid planted_call(int times);\n' >"$work/tree/src/files/planted.h"
printf 'void planted_call(int) {\n}\n' >"$work/tree/src/terminal/planted.cpp"
expect fail "files declares planted_call, which the higher room terminal defines" \
    "files declaring the terminal's function"

fresh_copy
# Hidden in an unnamed namespace, the same name is no definition of the call.
printf '#pragma once\nvoid planted_call();\n' >"$work/tree/src/screen/planted.h"
printf 'void planted_call() {\n}\n' >"$work/tree/src/screen/planted.cpp"
printf 'namespace {\nvoid planted_call() {\n}\n}  // namespace\n' >"$work/tree/src/tools/planted.cpp"
expect pass "" "a higher room's own function of the same name"

fresh_copy
# An overload: the lower room has a function of the name as well.
printf '#pragma once\nvoid planted_call(int times);\n' >"$work/tree/src/screen/planted.h"
printf 'void planted_call(int) {\n}\n' >"$work/tree/src/screen/planted.cpp"
printf 'void planted_call(const char*) {\n}\n' >"$work/tree/src/tools/planted.cpp"
expect pass "" "a higher room's overload of a lower room's function"

fresh_copy
printf '#pragma once\nvoid planted_call();\n' >"$work/tree/src/tools/planted.h"
printf 'void planted_call() {\n}\n' >"$work/tree/src/screen/planted.cpp"
expect pass "" "a higher header declaring a lower room's function"

[ "$failures" -eq 0 ] && echo "check_layers.sh: every planted fault found"
exit $((failures > 0))
