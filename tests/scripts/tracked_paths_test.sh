#!/usr/bin/env bash
# tracked_paths_test.sh <source folder> --- no two tracked paths are equal when lower-cased: a checkout
# on a case-insensitive file system (macOS, Windows) would keep only one of them. Skipped outside a
# git checkout.
set -euo pipefail
root="$1"
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: nothing to check"
  exit 77
fi
clashes="$(git -C "$root" ls-files -z | tr '\0' '\n' | tr '[:upper:]' '[:lower:]' | sort | uniq -d)"
if [ -n "$clashes" ]; then
  echo "tracked paths that differ only in letter case (lower-cased):"
  echo "$clashes"
  exit 1
fi
