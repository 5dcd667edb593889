#!/usr/bin/env bash
# Fails when a source under src/ includes a header of a higher room than its
# own, or when anything but the program's start and end includes the terminal.
# The rooms, lowest first, are those of doc/HACKING.md.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
    case $1 in
    console) echo 0 ;; terminal) echo 1 ;; files) echo 1 ;; journal) echo 2 ;;
    session) echo 3 ;; screen) echo 4 ;; viewer) echo 5 ;; search) echo 6 ;;
    tools) echo 7 ;; lifecycle) echo 8 ;; *) echo unknown ;;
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
exit $status
