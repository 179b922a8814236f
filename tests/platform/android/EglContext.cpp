// Test-only natives of org.quillmoor.test.GlContext: an offscreen OpenGL ES 2
// context on Mesa's software driver, current on the calling thread as a
// phone's renderer thread has one, and its pixels read back.
#include "platform/gles2/ReadPixels.h"
#include "tests/platform/gles2/HeadlessGl.h"

#include <jni.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
std::unique_ptr<tests::HeadlessGl> g_gl;
} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_quillmoor_test_GlContext_create(JNIEnv*, jclass, jint width, jint height) {
    g_gl.reset();
    g_gl = std::make_unique<tests::HeadlessGl>(width, height);
    if (g_gl->error().empty()) return JNI_TRUE;
    std::fprintf(stderr, "GlContext: %s\n", g_gl->error().c_str());
    g_gl.reset();
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_quillmoor_test_GlContext_destroy(JNIEnv*, jclass) { g_gl.reset(); }

// RGBA bytes, rows from the top; null on a GL error.
JNIEXPORT jbyteArray JNICALL Java_org_quillmoor_test_GlContext_readPixels(JNIEnv* env, jclass, jint width,
                                                                          jint height) {
    std::vector<std::uint8_t> pixels;
    if (!platform::gles2::ReadFramePixels(width, height, pixels)) return nullptr;
    jbyteArray out = env->NewByteArray(jsize(pixels.size()));
    if (out != nullptr) {
        env->SetByteArrayRegion(out, 0, jsize(pixels.size()), reinterpret_cast<const jbyte*>(pixels.data()));
    }
    return out;
}

} // extern "C"
