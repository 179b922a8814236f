#!/usr/bin/env bash
# Installs what the tests need, builds everything with the sanitizers and
# warnings as errors, and runs every test. Exits non-zero on any failure.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt" "$QUILLMOOR_ROOT/scripts/packages-test.txt"
build_preset ci
cd "$QUILLMOOR_ROOT"
step "Running the tests"
ctest --preset ci
