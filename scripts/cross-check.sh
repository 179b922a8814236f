#!/usr/bin/env bash
# Phones are 64-bit ARM, where compilers may fuse multiply-adds and float
# code can round differently; and a phone loads the app library with its own
# linker and C library. Each build below comes from the project's CMake
# targets (a new game folder joins by the build graph):
# - the levels tool, built for aarch64 by Debian's GCC cross compiler and by
#   clang (fused multiply-adds allowed; cmake/toolchains/Aarch64Linux.cmake),
#   prints exactly the same `json --all` under qemu-user as a native build;
# - the script runner for aarch64 (GCC) plays the whole-game route with a
#   node dump at every screen and prints the same dumps and leaves the same
#   save files as a native build;
# - the app library libquillmoor.so, built as Gradle builds it but with a
#   stand-in for the NDK (cmake/toolchains/AndroidStandIn.cmake, a sysroot
#   made by scripts/android-sysroot.sh): for aarch64 with GCC, and with clang
#   and libc++ as the NDK compiles; each checked by
#   scripts/check-phone-library.sh (libraries, exports, API levels).
# Exits non-zero on any difference or fault.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# scripts/test.sh has checked the packages already.
[ -n "${QUILLMOOR_PACKAGES_READY:-}" ] ||
  ensure_packages "$QUILLMOOR_ROOT/scripts/packages-play.txt" "$QUILLMOOR_ROOT/scripts/packages-test.txt"

cd "$QUILLMOOR_ROOT"
out=build/cross
rm -rf "$out"
mkdir -p "$out"
started=$SECONDS

# configure NAME [CMAKE OPTIONS...]: a release build of the project in $out/NAME,
# warnings as errors.
configure() {
  local name=$1
  shift
  cmake -S . -B "$out/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DQUILLMOOR_WERROR=ON "$@" \
    >"$out/$name.configure.log" 2>&1 ||
    { echo "cross-check $name: the configure failed:" >&2; tail -20 "$out/$name.configure.log" >&2; return 1; }
}
# build FOLDER TARGET...
build() {
  local folder=$1 name
  name=$(basename "$1")
  shift
  # shellcheck disable=SC2046 # build_jobs is empty or two words
  cmake --build "$folder" $(build_jobs) --target "$@" >"$out/$name.build.log" 2>&1 ||
    { echo "cross-check $name: the build failed:" >&2; grep -E -A5 'error|FAILED' "$out/$name.build.log" | head -40 >&2; return 1; }
}

for compiler in gcc clang; do
  bash scripts/android-sysroot.sh "$out/android-sysroot-$compiler" \
    "$([ $compiler = gcc ] && echo aarch64-linux-gnu-gcc || echo clang)"
done
# The native side is the test build (scripts/test.sh has just built it), with
# the test helper that writes progress files. The others are configured side
# by side; the ARM ones fuse multiply-adds wherever the processor has them.
native=build/ci
[ -f "$native/build.ninja" ] || quietly cmake --preset ci
fused=-DCMAKE_CXX_FLAGS=-ffp-contract=fast
without_desktop=(-DQUILLMOOR_DESKTOP=OFF -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCH=OFF)
configure gcc-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/Aarch64Linux.cmake "${without_desktop[@]}" $fused &
configure clang-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/Aarch64Linux.cmake -DQUILLMOOR_AARCH64_COMPILER=clang \
  "${without_desktop[@]}" $fused &
# The phone library as Gradle's debug build asks for it
# (platform/android/java/build.gradle), without debugging information.
phone=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/AndroidStandIn.cmake -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0)
configure phone-gcc "${phone[@]}" -DQUILLMOOR_ANDROID_SYSROOT="$QUILLMOOR_ROOT/$out/android-sysroot-gcc" &
configure phone-clang "${phone[@]}" -DQUILLMOOR_ANDROID_SYSROOT="$QUILLMOOR_ROOT/$out/android-sysroot-clang" \
  -DQUILLMOOR_ANDROID_COMPILER=clang &
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
[ $status -eq 0 ] || exit 1
build $native quillmoor-levels quillmoor-headless progress_file &
build $out/gcc-aarch64 quillmoor-levels quillmoor-headless &
build $out/clang-aarch64 quillmoor-levels &
build $out/phone-gcc quillmoor_android &
build $out/phone-clang quillmoor_android &
for job in $(jobs -p); do wait "$job" || status=1; done
[ $status -eq 0 ] || exit 1

"$native/tools/quillmoor-levels" json --all >"$out/native.json" 2>/dev/null
if [ "$(wc -l <"$out/native.json")" -ne 2000 ]; then
  echo "cross-check: the native build did not print the 2000 pack levels" >&2
  exit 1
fi
for name in gcc-aarch64 clang-aarch64; do
  qemu-aarch64 "$out/$name/tools/quillmoor-levels" json --all >"$out/$name.json" 2>/dev/null
  if cmp -s "$out/native.json" "$out/$name.json"; then
    echo "cross-check $name: json --all ($(wc -l <"$out/$name.json") levels) is the same as native"
  else
    echo "cross-check $name: json --all differs from native:" >&2
    diff "$out/native.json" "$out/$name.json" | head -4 >&2
    status=1
  fi
done

# The whole-game route with a dump at every screen, from its prepared progress.
sed 's/^expect-scene .*/&\ndump/' tests/shell/routes/whole_game.txt >"$out/whole_game_dumps.txt"
for name in native gcc-aarch64; do
  saves=$out/$name/saves
  mkdir -p "$saves"
  "$native/tests/shell/progress_file" write "$saves" 0:3-101=0
  runner=("$native/tools/quillmoor-headless")
  [ "$name" = gcc-aarch64 ] && runner=(qemu-aarch64 "$out/$name/tools/quillmoor-headless")
  "${runner[@]}" --assets assets --writable "$saves" "$out/whole_game_dumps.txt" \
    >"$out/$name.dumps" 2>"$out/$name.err" || { echo "cross-check $name: the route failed:" >&2; cat "$out/$name.err" >&2; status=1; }
done
if cmp -s "$out/native.dumps" "$out/gcc-aarch64.dumps" && diff -r "$out/native/saves" "$out/gcc-aarch64/saves" >/dev/null; then
  echo "cross-check gcc-aarch64: the whole-game route prints the same $(grep -c '^Scene' "$out/native.dumps") dumps ($(wc -l <"$out/native.dumps") lines) and saves the same files as native"
else
  echo "cross-check gcc-aarch64: the whole-game route differs from native:" >&2
  diff "$out/native.dumps" "$out/gcc-aarch64.dumps" | head -6 >&2
  status=1
fi

for name in gcc clang; do
  library=$out/phone-$name/tools/android
  bash scripts/check-phone-library.sh "$library/libquillmoor.so" "$library/exports.map" "$name" || status=1
done
echo "cross-check: $((SECONDS - started)) s"
exit $status
