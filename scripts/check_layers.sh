#!/usr/bin/env bash
# Fails when a source under src/ includes a header of a higher room than its
# own, when anything but the program's start and end includes the terminal,
# or when a room other than document/ touches a document's descriptor.
# The rooms, lowest first, are those of doc/HACKING.md.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
    case $1 in
    console) echo 0 ;; terminal) echo 1 ;; files) echo 1 ;; journal) echo 2 ;;
    document) echo 3 ;; session) echo 4 ;; screen) echo 5 ;; viewer) echo 6 ;;
    search) echo 7 ;; compare) echo 8 ;; tools) echo 9 ;; lifecycle) echo 10 ;; *) echo unknown ;;
    esac
}

status=0
while IFS=: read -r file _ line; do
    from=$(cut -d/ -f2 <<<"$file")
    to=$(sed -n 's/#include "\([a-z_]*\)\/.*/\1/p' <<<"$line")
    [ -n "$to" ] || continue
    if [ "$(rank "$from")" = unknown ] || [ "$(rank "$to")" = unknown ]; then
        echo "$file: a room doc/HACKING.md does not name: $line"
        status=1
    elif [ "$to" = terminal ] && [ "$from" != terminal ] && [ "$file" != src/lifecycle/program_main.cpp ]; then
        echo "$file: only the program's start and end include the terminal: $line"
        status=1
    elif [ "$(rank "$to")" -gt "$(rank "$from")" ] || { [ "$from" = files ] && [ "$to" = terminal ]; } ||
        { [ "$from" = terminal ] && [ "$to" = files ]; }; then
        echo "$file: $from includes the higher room $to: $line"
        status=1
    fi
done < <(grep -rn '^#include "' src --include='*.cpp' --include='*.h')
while IFS= read -r use; do
    echo "$use: only document/ reads or writes a document's file"
    status=1
done < <(grep -rnE '(\.|->)descriptor\b' src --include='*.cpp' --include='*.h' | grep -v '^src/document/' || true)
exit $status
