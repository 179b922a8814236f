#!/usr/bin/env bash
# check-phone-library.sh LIBRARY EXPORTS_MAP NAME: checks an app library
# built with the stand-in NDK (cmake/toolchains/AndroidStandIn.cmake) as a
# phone's linker would take it:
# - it needs only libraries a phone has (GLES 2/3, EGL, log, android,
#   OpenSL ES, AAudio, the C and C++ runtime; the stand-in's glibc,
#   libstdc++ and libc++ names stand for bionic's and the NDK's);
# - it exports the JNI surface of EXPORTS_MAP and nothing else;
# - it calls no C library function newer than the app's minSdk
#   (scripts/bionic-api-levels.txt).
# Prints one line of figures; exits non-zero on any fault, naming it.
set -euo pipefail
library=$1 map=$2 name=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fail() {
  echo "phone library $name: $*" >&2
  status=1
}
status=0
[ -f "$library" ] || { echo "phone library $name: $library does not exist" >&2; exit 1; }
min_sdk=$(sed -n 's/^ *minSdk *\([0-9][0-9]*\).*/\1/p' "$root/platform/android/java/build.gradle")
[ -n "$min_sdk" ] || { echo "phone library $name: no minSdk in platform/android/java/build.gradle" >&2; exit 1; }

# A phone's libraries, then the stand-in's names for the C and C++ runtime
# (glibc's and its loader's, libstdc++'s, Debian's libc++ with its unwinder).
phone_libraries=" libGLESv2.so libGLESv3.so libEGL.so liblog.so libandroid.so libOpenSLES.so libaaudio.so libc.so libm.so
  libdl.so libc++_shared.so
  libc.so.6 libm.so.6 libdl.so.2 ld-linux-aarch64.so.1 ld-linux-x86-64.so.2 libstdc++.so.6 libgcc_s.so.1 libc++.so.1
  libc++abi.so.1 libunwind.so.1 "
mapfile -t needed < <(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for lib in "${needed[@]}"; do
  [[ " $(echo $phone_libraries) " == *" $lib "* ]] || fail "needs $lib, which a phone does not have"
done

symbols=$(readelf --dyn-syms -W "$library" | awk '$1 ~ /^[0-9]+:$/ && $8 != "" && $4 != "SECTION"')
exports=$(awk '$7 != "UND" && $5 != "LOCAL" {print $8}' <<<"$symbols" | sort)
expected=$(sed -n 's/^ *\([A-Za-z_][A-Za-z0-9_]*\);$/\1/p' "$map" | sort)
extra=$(comm -23 <(echo "$exports") <(echo "$expected") | tr '\n' ' ')
missing=$(comm -13 <(echo "$exports") <(echo "$expected") | tr '\n' ' ')
[ -z "$extra" ] || fail "exports $(wc -w <<<"$extra") symbols beyond the JNI surface: $(cut -d' ' -f1-5 <<<"$extra")..."
[ -z "$missing" ] || fail "does not export $missing"

# The C library's calls: glibc's versioned names, weak references left out
# (a phone's linker leaves those unbound too).
undefined=$(awk '$7 == "UND" && $5 != "WEAK" {print $8}' <<<"$symbols")
mapfile -t calls < <(sed -n 's/@GLIBC_[0-9.]*$//p' <<<"$undefined" | sort -u)
table=$root/scripts/bionic-api-levels.txt
for call in "${calls[@]}"; do
  entry=$(awk -v n="$call" '$1 == n {print $2, $3; exit}' "$table")
  [ "${entry%% *}" = "=" ] && entry=$(awk -v n="${entry#= }" '$1 == n {print $2; exit}' "$table")
  case "$entry" in
    "") fail "calls $call, which scripts/bionic-api-levels.txt lacks (add it with its API level)" ;;
    stand-in*) ;;
    *) [ "${entry%% *}" -le "$min_sdk" ] || fail "calls $call, which phones have from API level ${entry%% *} (minSdk $min_sdk)" ;;
  esac
done
[ $status -ne 0 ] && exit 1
echo "phone library $name: needs ${needed[*]}; exports $(wc -l <<<"$exports") symbols (the JNI surface);" \
  "$(wc -l <<<"$undefined") undefined, ${#calls[@]} C library calls all in API level $min_sdk"
