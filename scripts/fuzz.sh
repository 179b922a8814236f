#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (preset "fuzz") and runs each of
# them: for N inputs (--runs N) or S seconds (--seconds S, the default 60).
# Names pick harnesses (font, script, save, png, ogg); none means all. New
# interesting inputs collect in build/fuzz/corpus/NAME, inputs that break a
# harness in build/fuzz/artifacts/. Exits non-zero when any harness fails.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

limit=(-max_total_time=60)
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) [ $# -ge 2 ] || { echo "fuzz.sh: --runs needs a number" >&2; exit 2; }; limit=(-runs="$2"); shift 2 ;;
    --seconds) [ $# -ge 2 ] || { echo "fuzz.sh: --seconds needs a number" >&2; exit 2; }; limit=(-max_total_time="$2"); shift 2 ;;
    font|script|save|png|ogg) names+=("$1"); shift ;;
    *) echo "fuzz.sh: unknown argument '$1' (expected --runs N, --seconds S or font, script, save, png, ogg)" >&2; exit 2 ;;
  esac
done
[ ${#names[@]} -gt 0 ] || names=(font script save png ogg)

# scripts/test.sh has checked the packages already.
[ -n "${QUILLMOOR_PACKAGES_READY:-}" ] ||
  ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt" "$QUILLMOOR_ROOT/scripts/packages-test.txt"
quietly cmake --preset fuzz -S "$QUILLMOOR_ROOT"
# shellcheck disable=SC2046 # build_jobs is zero or two words
quietly cmake --build --preset fuzz $(build_jobs)

cd "$QUILLMOOR_ROOT"
status=0
for name in "${names[@]}"; do
  work="build/fuzz/corpus/$name"
  mkdir -p "$work" build/fuzz/artifacts
  started=$SECONDS
  if build/fuzz/tests/fuzz/"${name}_fuzzer" "${limit[@]}" -artifact_prefix=build/fuzz/artifacts/"$name"- \
      "$work" tests/fuzz/corpus/"${name}_fuzzer" >build/fuzz/"$name".log 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs' build/fuzz/"$name".log) in $((SECONDS - started)) s, no fault"
  else
    echo "fuzz $name: FAILED, see build/fuzz/$name.log and build/fuzz/artifacts/" >&2
    grep -E 'check failed|ERROR|SUMMARY' build/fuzz/"$name".log | head -5 >&2
    status=1
  fi
done
exit $status
