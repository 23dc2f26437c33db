#!/usr/bin/env bash
# layering_test.sh <source folder> --- the rooms of ui/ stand in one order, lowest first, and a file
# includes only from its own room and the rooms below it. The one exception: a rotation and a result
# draw themselves, so model and results may include from results and views (the toolkit-free drawing
# interfaces). Names every file and include that runs up.
set -euo pipefail
ui="$1/ui"
rooms=(platform settings model engine_files results controls views editors shell app)

rank() {
  local i
  for i in "${!rooms[@]}"; do
    if [ "${rooms[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

allowed() { # room included-room
  case "$1>$2" in
    "model>results" | "model>views" | "results>views") return 0 ;;
  esac
  return 1
}

failures=0
while IFS= read -r -d '' file; do
  rel="${file#"$ui"/}"
  room="${rel%%/*}"
  own="$(rank "$room")"
  if [ "$own" -lt 0 ]; then
    if [ "$rel" != "$room" ]; then
      echo "$rel: room '$room' is not in the order of ui/"
      failures=$((failures + 1))
    fi
    continue
  fi
  while IFS= read -r inc; do
    target="${inc%%/*}"
    theirs="$(rank "$target")"
    if [ "$theirs" -lt 0 ]; then
      continue
    fi
    if [ "$theirs" -gt "$own" ] && ! allowed "$room" "$target"; then
      echo "ui/$rel includes \"$inc\", from the room above it"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$ui" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) run up the rooms of ui/ (${rooms[*]})"
  exit 1
fi
