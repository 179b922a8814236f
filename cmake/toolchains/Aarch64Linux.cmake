# 64-bit ARM Linux with Debian's cross packages (g++-aarch64-linux-gnu and its
# glibc sysroot), for the programs scripts/cross-check.sh runs under
# qemu-user. Configure it with QUILLMOOR_DESKTOP=OFF (no desktop packages for
# ARM here); every find_* looks in the sysroot only.
#   QUILLMOOR_AARCH64_COMPILER gcc: the cross compiler (default); clang: this
#                              machine's clang aimed at aarch64
set(QUILLMOOR_AARCH64_COMPILER gcc CACHE STRING "Compiler for aarch64: gcc or clang")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLMOOR_AARCH64_COMPILER)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
if(QUILLMOOR_AARCH64_COMPILER STREQUAL "gcc")
  set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
  set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
elseif(QUILLMOOR_AARCH64_COMPILER STREQUAL "clang")
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
  set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
else()
  message(FATAL_ERROR "QUILLMOOR_AARCH64_COMPILER '${QUILLMOOR_AARCH64_COMPILER}' is neither gcc nor clang")
endif()
# Static programs: qemu-user runs them without the sysroot's loader.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The host's pkg-config packages are not for ARM.
set(CMAKE_DISABLE_FIND_PACKAGE_PkgConfig TRUE)
