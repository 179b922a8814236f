#!/usr/bin/env bash
# Installs what the tests need, builds everything with the sanitizers and
# warnings as errors, runs each fuzz harness briefly and the cross-
# architecture check of level generation, then every test; builds and tests
# everything again with clang and runs clang-tidy's checks. Exits non-zero on
# any failure.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt" "$QUILLMOOR_ROOT/scripts/packages-test.txt" \
  "$QUILLMOOR_ROOT/scripts/packages-web.txt"
export QUILLMOOR_PACKAGES_READY=1
step "Checking the formatting of the C++ sources"
bash "$QUILLMOOR_ROOT/scripts/check-format.sh"
build_preset ci
cd "$QUILLMOOR_ROOT"
step "Fuzzing each harness for 10000 inputs"
bash scripts/fuzz.sh --runs 10000
step "Comparing aarch64 builds with the native one, checking the phone library"
bash scripts/cross-check.sh
step "Running the tests"
quietly --show 'tests passed' ctest --preset ci
# AddressSanitizer builds bypass the engine's block pool; once more with it.
build_preset pooled
step "Running the tests with the engine's block pool in use"
quietly --show 'tests passed' ctest --preset pooled
# The phone's compiler: everything built with clang too, then its checks.
build_preset clang
step "Running the tests of the clang build"
quietly --show 'tests passed' ctest --preset clang
bash scripts/tidy.sh
bash scripts/web.sh
bash scripts/web-test.sh
