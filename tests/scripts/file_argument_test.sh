#!/usr/bin/env bash
# file_argument_test.sh <source folder> --- the file named to ./run becomes a full path taken from the
# folder the command was started in, before ./run changes into the program folder. Only the set-up
# script is sourced: nothing is installed, built or started.
set -euo pipefail
root="$1"
source "$root/scripts/setup.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/start/sub" "$work/other"
touch "$work/start/sub/plan.xsc"
start="$(cd "$work/start" && pwd -P)"
other="$(cd "$work/other" && pwd -P)"
cd "$start"

failed=0
check() {
  local got
  got="$(kavrel_file_argument "$1")"
  if [ "$got" != "$2" ]; then
    echo "FAIL: '$1' gave '$got', expected '$2'"
    failed=1
  fi
}
check "sub/plan.xsc" "$start/sub/plan.xsc"
check "./sub/../sub/plan.xsc" "$start/sub/plan.xsc"
check "Voorbeeld scenario.xsc" "$start/Voorbeeld scenario.xsc" # not there: Kavrel reports it
check "$other/veld.xpp" "$other/veld.xpp"
check "" ""
exit "$failed"
