#pragma once
// The headless EGL context of the GPU painter's tests, and a guard that skips
// a test only where EGL itself is missing.
#include "platform/gles2/HeadlessContext.h"

namespace tests {
using HeadlessGl = platform::gles2::HeadlessContext;
} // namespace tests

// In a test body: skips when EGL is truly absent, fails on any other error.
#define QUILLMOOR_REQUIRE_GL(gl)                                                                                       \
    do {                                                                                                               \
        if ((gl).eglAbsent()) GTEST_SKIP() << (gl).error();                                                            \
        ASSERT_EQ((gl).error(), "");                                                                                   \
    } while (false)
