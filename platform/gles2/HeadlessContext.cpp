/*
 * Provides an OpenGL ES 2 context without a window, on Mesa's surfaceless EGL platform with an
 * off-screen pbuffer to draw into. The constructor obtains display, config and context, then
 * resize() creates the pbuffer and makes it current on the calling thread; a step that fails ends
 * the set-up and leaves its reason in error_. The display is shared by the whole process, so the
 * destructor gives back only the surface and the context.
 */
#include "platform/gles2/HeadlessContext.h"

#include <EGL/eglext.h>

#include <cstdio>

namespace platform::gles2 {

namespace {

// eglGetError() also resets the code, so this must run straight after the failing call, before
// another EGL call.
std::string eglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// One display for the process: initialising and terminating Mesa's for
// every context would only cost time.
EGLDisplay surfacelessDisplay(std::string& error) {
    // The outcome of the first attempt is kept either way: after a failure, later calls return the
    // same message without trying again.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // An extension function has to be looked up at run time; a null pointer is treated like a
        // missing display.
        const auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = getDisplay != nullptr ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                             : EGL_NO_DISPLAY;
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY) {
            failure = "EGL has no surfaceless platform here (Debian: libegl-mesa0)";
        } else if (eglInitialize(d, &major, &minor) != EGL_TRUE) {
            failure = "EGL is absent here: " + eglError("eglInitialize") + " (Debian: libegl-mesa0, libgl1-mesa-dri)";
        } else {
            display = d;
        }
    }
    error = failure;
    return display;
}

} // namespace

HeadlessContext::HeadlessContext(int width, int height) {
    display_ = surfacelessDisplay(error_);
    if (display_ == EGL_NO_DISPLAY) {
        // Set only for a missing display, which tells it apart from the later failures that leave
        // just a message.
        eglAbsent_ = true;
        return;
    }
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
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, hence the test of `count`.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE ||
        eglChooseConfig(display_, configAttributes, &config_, 1, &count) != EGL_TRUE || count < 1) {
        error_ = "no 8-bit RGBA pbuffer config for OpenGL ES 2: " + eglError("eglChooseConfig");
        return;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        error_ = eglError("eglCreateContext");
        return;
    }
    resize(width, height);
}

bool HeadlessContext::resize(int width, int height) {
    if (context_ == EGL_NO_CONTEXT) {
        return false;
    }
    // The same size keeps the surface and its contents, and does not touch what is current on the
    // thread.
    if (surface_ != EGL_NO_SURFACE && width == width_ && height == height_) {
        return true;
    }
    // EGL puts off destroying a surface that is still current, so it is released first. Textures,
    // buffers and programs belong to the context and outlive the change; the old pbuffer's pixels
    // do not.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) {
        eglDestroySurface(display_, surface_);
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, surfaceAttributes);
    // By now the old surface is gone and no context is current, so drawing has to wait until a
    // later resize() succeeds.
    if (surface_ == EGL_NO_SURFACE) {
        error_ = eglError("eglCreatePbufferSurface");
        return false;
    }
    if (eglMakeCurrent(display_, surface_, surface_, context_) != EGL_TRUE) {
        error_ = eglError("eglMakeCurrent");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

HeadlessContext::~HeadlessContext() {
    if (display_ == EGL_NO_DISPLAY) {
        return;
    }
    // Unbinding lets the two destroy calls take effect at once, provided this runs on the thread
    // where the context is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) {
        eglDestroySurface(display_, surface_);
    }
    if (context_ != EGL_NO_CONTEXT) {
        eglDestroyContext(display_, context_);
    }
    // Frees EGL's state for this thread only; the shared display stays initialised for other
    // contexts.
    eglReleaseThread();
}

} // namespace platform::gles2
