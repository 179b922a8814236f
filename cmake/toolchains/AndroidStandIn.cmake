# Stands in for the NDK's toolchain file where there is no NDK, so that the
# build checks the configure and the library a phone would load: ANDROID and
# __ANDROID__ set, every find_* confined to a stand-in sysroot (jni.h, GLES 2,
# EGL, android/log.h, stub liblog/libGLESv2/libEGL; scripts/android-sysroot.sh
# makes one), undefined symbols refused at link time. The C++ runtime stays a
# shared library (as the NDK's c++_shared), so that the library's own calls
# into the C library are what its undefined symbols show.
#   QUILLMOOR_ANDROID_SYSROOT  the stand-in sysroot (required)
#   QUILLMOOR_ANDROID_COMPILER gcc: Debian's aarch64 cross compiler (default);
#                              clang: this machine's clang with libc++, as
#                              the NDK compiles, for this machine's processor
set(QUILLMOOR_ANDROID_COMPILER gcc CACHE STRING "Compiler of the stand-in NDK: gcc (aarch64) or clang (libc++)")
if(NOT QUILLMOOR_ANDROID_SYSROOT OR NOT EXISTS "${QUILLMOOR_ANDROID_SYSROOT}/usr/include/jni.h")
  message(FATAL_ERROR "QUILLMOOR_ANDROID_SYSROOT '${QUILLMOOR_ANDROID_SYSROOT}' is not a stand-in sysroot (make one with scripts/android-sysroot.sh)")
endif()
# try_compile projects read this file again and need the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLMOOR_ANDROID_SYSROOT QUILLMOOR_ANDROID_COMPILER)

set(CMAKE_SYSTEM_NAME Linux)
set(ANDROID TRUE)
set(ANDROID_ABI arm64-v8a)
if(QUILLMOOR_ANDROID_COMPILER STREQUAL "gcc")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
  set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
  set(runtime_flags "")
elseif(QUILLMOOR_ANDROID_COMPILER STREQUAL "clang")
  set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
  set(runtime_flags "-stdlib=libc++")
else()
  message(FATAL_ERROR "QUILLMOOR_ANDROID_COMPILER '${QUILLMOOR_ANDROID_COMPILER}' is neither gcc nor clang")
endif()

# The sysroot's headers and libraries beside the compiler's C library, as
# the NDK's clang finds its sysroot's.
set(sysroot_flags "-D__ANDROID__ -isystem ${QUILLMOOR_ANDROID_SYSROOT}/usr/include")
string(APPEND CMAKE_C_FLAGS_INIT " ${sysroot_flags}")
string(APPEND CMAKE_CXX_FLAGS_INIT " ${sysroot_flags}")
set(link_flags "-L${QUILLMOOR_ANDROID_SYSROOT}/usr/lib ${runtime_flags} -Wl,--no-undefined")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${QUILLMOOR_ANDROID_SYSROOT}/usr/lib ${runtime_flags}")

set(CMAKE_FIND_ROOT_PATH "${QUILLMOOR_ANDROID_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A phone has no pkg-config packages: a configure that asks for one fails.
set(CMAKE_DISABLE_FIND_PACKAGE_PkgConfig TRUE)
