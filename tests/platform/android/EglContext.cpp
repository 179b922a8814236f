// Test-only natives of org.quillmoor.test.GlContext: an offscreen OpenGL ES 2
// context on Mesa's software driver (EGL's surfaceless platform with a
// pbuffer), current on the calling thread as a phone's renderer thread has
// one, and its pixels read back.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace {

EGLDisplay g_display = EGL_NO_DISPLAY;
EGLContext g_context = EGL_NO_CONTEXT;
EGLSurface g_surface = EGL_NO_SURFACE;

bool Fail(const char* what) {
    std::fprintf(stderr, "GlContext: %s failed (EGL error 0x%x)\n", what, eglGetError());
    return false;
}

bool OpenDisplay() {
    if (g_display != EGL_NO_DISPLAY) return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
        g_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (g_display == EGL_NO_DISPLAY) g_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (g_display == EGL_NO_DISPLAY) return Fail("eglGetDisplay");
    if (!eglInitialize(g_display, nullptr, nullptr)) {
        g_display = EGL_NO_DISPLAY;
        return Fail("eglInitialize");
    }
    return eglBindAPI(EGL_OPENGL_ES_API) == EGL_TRUE || Fail("eglBindAPI");
}

bool Create(int width, int height) {
    if (!OpenDisplay()) return false;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(g_display, configAttributes, &config, 1, &count) || count < 1) return Fail("eglChooseConfig");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface = eglCreatePbufferSurface(g_display, config, surfaceAttributes);
    if (g_surface == EGL_NO_SURFACE) return Fail("eglCreatePbufferSurface");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_context = eglCreateContext(g_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (g_context == EGL_NO_CONTEXT) return Fail("eglCreateContext");
    if (!eglMakeCurrent(g_display, g_surface, g_surface, g_context)) return Fail("eglMakeCurrent");
    return true;
}

void Destroy() {
    if (g_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
    if (g_surface != EGL_NO_SURFACE) eglDestroySurface(g_display, g_surface);
    g_context = EGL_NO_CONTEXT;
    g_surface = EGL_NO_SURFACE;
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_quillmoor_test_GlContext_create(JNIEnv*, jclass, jint width, jint height) {
    Destroy();
    return Create(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_quillmoor_test_GlContext_destroy(JNIEnv*, jclass) { Destroy(); }

// RGBA bytes, rows from the top.
JNIEXPORT jbyteArray JNICALL Java_org_quillmoor_test_GlContext_readPixels(JNIEnv* env, jclass, jint width,
                                                                          jint height) {
    const std::size_t row = std::size_t(width) * 4;
    std::vector<unsigned char> pixels(row * std::size_t(height));
    glFinish();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return nullptr;
    jbyteArray out = env->NewByteArray(jsize(pixels.size()));
    if (out == nullptr) return nullptr;
    for (jint y = 0; y < height; ++y) {
        env->SetByteArrayRegion(out, jsize(std::size_t(height - 1 - y) * row), jsize(row),
                                reinterpret_cast<const jbyte*>(pixels.data() + std::size_t(y) * row));
    }
    return out;
}

} // extern "C"
