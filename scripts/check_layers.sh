#!/usr/bin/env bash
# Fails when a source under src/ includes a header of a higher room than its
# own, when a header declares a function that a higher room defines (a call
# running up that no include shows), when anything but the program's start
# and end includes the terminal, or when a room other than document/ touches
# a document's descriptor. The rooms, lowest first, are those of
# doc/HACKING.md. usage: scripts/check_layers.sh [TREE], TREE holding src/
# (the repository by default).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

rank() {
    case $1 in
    console) echo 0 ;; terminal) echo 1 ;; files) echo 1 ;; journal) echo 2 ;;
    document) echo 3 ;; session) echo 4 ;; screen) echo 5 ;; viewer) echo 6 ;;
    search) echo 7 ;; compare) echo 8 ;; tools) echo 9 ;; lifecycle) echo 10 ;; *) echo unknown ;;
    esac
}

# Whether room $1 may not reach room $2: $2 is higher, or they are the two
# rooms of one rank that know nothing of each other.
runs_up() {
    [ "$(rank "$2")" -gt "$(rank "$1")" ] || { [ "$1" = files ] && [ "$2" = terminal ]; } ||
        { [ "$1" = terminal ] && [ "$2" = files ]; }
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
    elif runs_up "$from" "$to"; then
        echo "$file: $from includes the higher room $to: $line"
        status=1
    fi
done < <(grep -rn '^#include "' src --include='*.cpp' --include='*.h')
while IFS= read -r use; do
    echo "$use: only document/ reads or writes a document's file"
    status=1
done < <(grep -rnE '(\.|->)descriptor\b' src --include='*.cpp' --include='*.h' | grep -v '^src/document/' || true)

# The functions each room defines outside an unnamed namespace, as
# "name room": a line at the left edge, outside every brace, that names an
# unqualified function and is not a declaration.
definitions=$(find src -name '*.cpp' -print0 | xargs -0 awk '
    FNR == 1 { depth = 0; split(FILENAME, part, "/"); room = part[2] }
    {
        line = $0
        gsub(/"([^"\\]|\\.)*"/, "", line)
        gsub(/\x27([^\x27\\]|\\.)*\x27/, "", line)
        sub(/\/\/.*/, "", line)
        outside = depth == 0
        depth += gsub(/\{/, "{", line) - gsub(/\}/, "}", line)
    }
    !outside || /^[ #\/}]/ || /;[ \t]*$/ || !/^[A-Za-z_]/ { next }
    match($0, /[A-Za-z_][A-Za-z0-9_:]*\(/) {
        name = substr($0, RSTART, RLENGTH - 1)
        if (name !~ /:/ && substr($0, 1, RSTART - 1) !~ /=/) print name, room
    }' | sort -u)

# Every function a header declares at its left edge, as "name header".
declarations=$(find src -name '*.h' -print0 | xargs -0 awk '
    /^[ #\/}]/ || /^(struct|enum|using|namespace|class|template|constexpr)[ ]/ || !/^[A-Za-z_]/ { next }
    match($0, /[A-Za-z_][A-Za-z0-9_]*\(/) {
        if (substr($0, 1, RSTART - 1) !~ /=/) print substr($0, RSTART, RLENGTH - 1), FILENAME
    }' | sort -u)

# A declaration runs up as an include would (rank and runs_up, in awk).
ranks=""
for room in console terminal files journal document session screen viewer search tools lifecycle; do
    ranks+="$room=$(rank $room) "
done
if ! awk -v ranks="$ranks" '
    BEGIN { n = split(ranks, pair, " "); for (i = 1; i <= n; ++i) { split(pair[i], kv, "="); rank[kv[1]] = kv[2] } }
    function runs_up(low, high) {
        if (!(low in rank) || !(high in rank)) return 0
        return rank[high] > rank[low] || (low == "files" && high == "terminal") || (low == "terminal" && high == "files")
    }
    FNR == NR { defined[$1] = defined[$1] " " $2; next }
    # A name that the room of the header, or one below it, also defines is
    # an overload there: only a name defined nowhere but higher runs up.
    $1 in defined {
        split($2, part, "/")
        n = split(defined[$1], rooms, " ")
        higher = ""
        for (i = 1; i <= n; ++i)
            if (!runs_up(part[2], rooms[i])) higher = "-"
            else if (higher != "-") higher = rooms[i]
        if (higher != "" && higher != "-") {
            print $2 ": " part[2] " declares " $1 ", which the higher room " higher " defines"
            failed = 1
        }
    }
    END { exit failed }' <(echo "$definitions") <(echo "$declarations"); then
    status=1
fi
exit $status
