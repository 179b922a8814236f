#!/usr/bin/env bash
# Phones are 64-bit ARM, where compilers may fuse multiply-adds and float
# code can round differently: builds the levels tool natively and for aarch64
# (Debian's GCC cross compiler and clang, fused multiply-adds allowed), runs
# the ARM builds under qemu-user and checks that all print exactly the same
# `json --all` as the native one. Exits non-zero on any difference.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# scripts/test.sh has checked the packages already.
[ -n "${QUILLMOOR_PACKAGES_READY:-}" ] ||
  ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt" "$QUILLMOOR_ROOT/scripts/packages-test.txt"

cd "$QUILLMOOR_ROOT"
out=build/cross
rm -rf "$out"
mkdir -p "$out"
sources=(core/*.cpp data/*.cpp text/*.cpp shell/DeepLinkText.cpp tools/levels/*.cpp)
flags=(-std=c++20 -O2 -ffp-contract=fast -Wall -Wextra -I"$QUILLMOOR_ROOT")

# build NAME COMPILER [OPTIONS...]: compiles every source in parallel, links statically.
build() {
  local name=$1 compiler=$2
  shift 2
  mkdir -p "$out/$name"
  printf '%s\n' "${sources[@]}" | xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -I{} sh -c \
    "$compiler $* ${flags[*]} -c {} -o $out/$name/\$(echo {} | tr / _).o" || return 1
  $compiler "$@" -static "$out/$name"/*.o -o "$out/$name/quillmoor-levels"
}

started=$SECONDS
build native g++
build gcc-aarch64 aarch64-linux-gnu-g++
build clang-aarch64 clang++ --target=aarch64-linux-gnu
"$out/native/quillmoor-levels" json --all >"$out/native.json" 2>/dev/null
if [ "$(wc -l <"$out/native.json")" -ne 2000 ]; then
  echo "cross-check: the native build did not print the 2000 pack levels" >&2
  exit 1
fi
status=0
for name in gcc-aarch64 clang-aarch64; do
  qemu-aarch64 "$out/$name/quillmoor-levels" json --all >"$out/$name.json" 2>/dev/null
  if cmp -s "$out/native.json" "$out/$name.json"; then
    echo "cross-check $name: json --all ($(wc -l <"$out/$name.json") levels) is the same as native"
  else
    echo "cross-check $name: json --all differs from native:" >&2
    diff "$out/native.json" "$out/$name.json" | head -4 >&2
    status=1
  fi
done
echo "cross-check: $((SECONDS - started)) s"
exit $status
