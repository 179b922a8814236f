#!/usr/bin/env bash
# Checks that every C++ file under version control is formatted as .clang-format
# says; prints the files that are not and exits non-zero. With --fix, formats them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over all files; its warnings name each file that differs.
bad="$(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u | tr '\n' ' ')"
if [ -n "$bad" ]; then
  echo "not formatted (run bash scripts/check-format.sh --fix): $bad" >&2
  exit 1
fi
