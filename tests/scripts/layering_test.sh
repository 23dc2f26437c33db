#!/usr/bin/env bash
# layering_test.sh <source folder> --- the rooms of ui/ stand in one order, lowest first, and a file
# includes only from its own room and the rooms below it. The one exception: a rotation and a result
# draw themselves, so model and results may include from results and views (the toolkit-free drawing
# interfaces). Names every file and include that runs up.
set -euo pipefail
cd "$1/ui"
rooms="platform settings model engine_files results controls views editors shell app"
for dir in */; do
  case " $rooms " in
    *" ${dir%/} "*) ;;
    *) echo "ui/${dir%/}: a room that is not in the order of ui/ ($rooms)"; exit 1 ;;
  esac
done
find . -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 awk -v order="$rooms" '
BEGIN {
    n = split(order, names, " ")
    for (i = 1; i <= n; ++i)
        rank[names[i]] = i
    allowed["model>results"] = allowed["model>views"] = allowed["results>views"] = 1
}
FNR == 1 {
    file = substr(FILENAME, 3)
    room = file
    sub(/\/.*/, "", room)
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc)
    sub(/".*/, "", inc)
    target = inc
    sub(/\/.*/, "", target)
    if ((room in rank) && (target in rank) && rank[target] > rank[room] && !((room ">" target) in allowed)) {
        print "ui/" file " includes \"" inc "\", from the room above it"
        ++failures
    }
}
END {
    if (failures > 0) {
        print failures " include(s) run up the rooms of ui/ (" order ")"
        exit 1
    }
}'
