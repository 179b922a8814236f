#!/usr/bin/env bash
# android-sysroot.sh DIR CC: a stand-in for the NDK's sysroot
# (cmake/toolchains/AndroidStandIn.cmake), made from this machine's headers:
# the JDK's jni.h with the NDK's AttachCurrentThread(JNIEnv**), GLES 2, EGL,
# a minimal android/log.h, and stub liblog.so, libGLESv2.so and libEGL.so
# built by CC that define each function of their headers, so that a link
# with --no-undefined finds what a phone's libraries have and nothing more.
set -euo pipefail
root=$1 cc=$2
include=$root/usr/include lib=$root/usr/lib
rm -rf "$root"
mkdir -p "$include/android" "$lib"
cp -r /usr/include/GLES2 /usr/include/KHR /usr/include/EGL "$include/"
jdk=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")/include
cp "$jdk/linux/jni_md.h" "$include/"
# The NDK's jni.h hands AttachCurrentThread a JNIEnv**, the JDK's a void**.
sed -E 's/(AttachCurrentThread(AsDaemon)?\)?\((JavaVM \*vm, )?)void \*\*penv/\1JNIEnv **penv/' "$jdk/jni.h" >"$include/jni.h"
grep -q 'AttachCurrentThread(JNIEnv \*\*penv' "$include/jni.h"
cat >"$include/android/log.h" <<'H'
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
typedef enum android_LogPriority {
    ANDROID_LOG_UNKNOWN = 0, ANDROID_LOG_DEFAULT, ANDROID_LOG_VERBOSE, ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR, ANDROID_LOG_FATAL, ANDROID_LOG_SILENT
} android_LogPriority;
int __android_log_write(int prio, const char* tag, const char* text);
int __android_log_print(int prio, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
#ifdef __cplusplus
}
#endif
H
# stub NAME FUNCTION...: lib/libNAME.so defining each function, nothing else.
stub() {
  local name=$1
  shift
  printf 'void %s(void) {}\n' "$@" >"$lib/$name.c"
  "$cc" -shared -fPIC -nostdlib -Wl,-soname,lib$name.so "$lib/$name.c" -o "$lib/lib$name.so"
  rm "$lib/$name.c"
}
stub log __android_log_write __android_log_print
stub GLESv2 $(grep -oE 'GL_APIENTRY gl[A-Za-z0-9]+' /usr/include/GLES2/gl2.h | cut -d' ' -f2)
stub EGL $(grep -oE 'EGLAPIENTRY egl[A-Za-z0-9]+' /usr/include/EGL/egl.h | cut -d' ' -f2)
