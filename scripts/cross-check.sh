#!/usr/bin/env bash
# Phones are 64-bit ARM, where compilers may fuse multiply-adds and float
# code can round differently. Two checks, each against a native build of the
# same sources:
# - the levels tool, built for aarch64 by Debian's GCC cross compiler and by
#   clang (fused multiply-adds allowed), prints exactly the same `json --all`
#   under qemu-user;
# - the whole game: the script runner built for aarch64 (GCC) plays the
#   whole-game route with a node dump at every screen and prints the same
#   dumps and leaves the same save files; and the Android library
#   libquillmoor.so (the game, its JNI glue and the GPU painter) cross-builds
#   for aarch64 with every JNI export in place.
# Exits non-zero on any difference.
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

# compile NAME COMPILER [OPTIONS...]: compiles every source in parallel into $out/NAME.
compile() {
  local name=$1 compiler=$2
  shift 2
  mkdir -p "$out/$name"
  printf '%s\n' "${sources[@]}" | xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -I{} sh -c \
    "$compiler $* ${flags[*]} -c {} -o $out/$name/\$(echo {} | tr / _).o"
}

# build NAME COMPILER [OPTIONS...]: the levels tool, linked statically.
build() {
  compile "$@" || return 1
  local name=$1 compiler=$2
  shift 2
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

# The whole game. Its sources, the script runner's (without a painter), and
# the Android library's; both use what the backends share.
mapfile -t game < <(find core data text engine runtime screens ui shell menus -name '*.cpp' | sort)
common=(platform/common/*.cpp)
runner=("${common[@]}" platform/headless/*.cpp tools/headless/{Script,ScriptRunner,RunMain,GameRunnerApp,NoFramePainter,main}.cpp)
android=(platform/android/*.cpp tools/android/*.cpp platform/gles2/*.cpp platform/quads/*.cpp)
# The headers a phone's sysroot has (JNI, GLES 2) and stb_image, apart from
# the host's own headers.
include=$out/include
mkdir -p "$include/platform/android"
ln -s /usr/include/GLES2 /usr/include/KHR /usr/include/stb/stb_image.h "$include/"
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")/include
ln -s "$jdk/jni.h" "$jdk/linux/jni_md.h" "$include/"
sed -e 's|@QUILLMOOR_ANDROID_ACTIVITY@|org/quillmoor/game/AppActivity|' \
  -e 's|@QUILLMOOR_ANDROID_GLUE@|org/quillmoor/game/GameGlue|' \
  -e 's|@QUILLMOOR_ACTIVITY_JNI_PREFIX@|Java_org_quillmoor_game_AppActivity|' \
  -e 's|@QUILLMOOR_GLUE_JNI_PREFIX@|Java_org_quillmoor_game_GameGlue|' \
  platform/android/JavaClasses.h.in >"$include/platform/android/JavaClasses.h"

sources=("${game[@]}" "${runner[@]}")
compile game-native g++ -isystem /usr/include/stb || exit 1
g++ -static "$out/game-native"/*.o -o "$out/game-native/quillmoor-headless"
sources=("${game[@]}" "${runner[@]}" "${android[@]}")
compile game-aarch64 aarch64-linux-gnu-g++ -fPIC -isystem "$include" -I"$include" || exit 1
runner_objects=() library_objects=()
for source in "${game[@]}" "${runner[@]}"; do runner_objects+=("$out/game-aarch64/$(echo "$source" | tr / _).o"); done
for source in "${game[@]}" "${common[@]}" "${android[@]}"; do library_objects+=("$out/game-aarch64/$(echo "$source" | tr / _).o"); done
aarch64-linux-gnu-g++ -static "${runner_objects[@]}" -o "$out/game-aarch64/quillmoor-headless"
# GLES 2 and the log come from the phone's system libraries.
aarch64-linux-gnu-g++ -shared "${library_objects[@]}" -o "$out/game-aarch64/libquillmoor.so"

exports=$(aarch64-linux-gnu-nm -D --defined-only "$out/game-aarch64/libquillmoor.so" | grep -c ' T Java_org_quillmoor_game_')
if [ "$exports" -ne 14 ]; then
  echo "cross-check: libquillmoor.so for aarch64 exports $exports of the 14 Java_ entry points" >&2
  status=1
else
  echo "cross-check gcc-aarch64: libquillmoor.so builds with its 14 Java_ entry points"
fi

# The whole-game route with a dump at every screen, from its prepared progress.
g++ -std=c++20 -O2 -I"$QUILLMOOR_ROOT" tests/shell/ProgressFile.cpp data/*.cpp -o "$out/progress_file"
sed 's/^expect-scene .*/&\ndump/' tests/shell/routes/whole_game.txt >"$out/whole_game_dumps.txt"
for name in game-native game-aarch64; do
  saves=$out/$name/saves
  mkdir -p "$saves"
  "$out/progress_file" write "$saves" 0:3-101=0
  run=()
  [ "$name" = game-aarch64 ] && run=(qemu-aarch64)
  "${run[@]}" "$out/$name/quillmoor-headless" --assets assets --writable "$saves" "$out/whole_game_dumps.txt" \
    >"$out/$name.dumps" 2>"$out/$name.err" || { echo "cross-check $name: the route failed:" >&2; cat "$out/$name.err" >&2; status=1; }
done
if cmp -s "$out/game-native.dumps" "$out/game-aarch64.dumps" && diff -r "$out/game-native/saves" "$out/game-aarch64/saves" >/dev/null; then
  echo "cross-check gcc-aarch64: the whole-game route prints the same $(grep -c '^Scene' "$out/game-native.dumps") dumps ($(wc -l <"$out/game-native.dumps") lines) and saves the same files as native"
else
  echo "cross-check gcc-aarch64: the whole-game route differs from native:" >&2
  diff "$out/game-native.dumps" "$out/game-aarch64.dumps" | head -6 >&2
  status=1
fi
echo "cross-check: $((SECONDS - started)) s"
exit $status
