#!/usr/bin/env bash
# Runs clang-tidy's defect-finding checks (.clang-tidy) on every file the
# clang build compiles, in parallel; any finding fails. Needs the clang
# build's compile_commands.json (cmake --preset clang).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
database="$QUILLMOOR_ROOT/build/clang"
if [ ! -f "$database/compile_commands.json" ]; then
  echo "tidy: $database/compile_commands.json is missing: run cmake --preset clang first" >&2
  exit 2
fi
folders='text|core|data|engine|platform|runtime|ui|screens|menus|shell|tools|tests|bench'
step "Running clang-tidy on the clang build's files"
log="$(mktemp "${TMPDIR:-/tmp}/quillmoor-tidy-XXXXXX.log")"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! run-clang-tidy -p "$database" -j "$jobs" -quiet "^$QUILLMOOR_ROOT/($folders)/" >"$log" 2>&1; then
  # Only the findings, each once (a header's appear for every file that includes it).
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error): ' | sort -u >&2 || cat "$log" >&2
  echo "tidy: findings above (or the output in $log)" >&2
  exit 1
fi
echo "tidy: $(grep -c '"file"' "$database/compile_commands.json") files, no finding"
rm -f "$log"
