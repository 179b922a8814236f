#pragma once
// An OpenGL ES 2 context without a display, for tests and benchmarks: EGL on
// Mesa's surfaceless platform (its software driver here), drawing into a
// pbuffer of the frame's size. Current on the calling thread while it lives.
#include <EGL/egl.h>

#include <string>

namespace platform::gles2 {

class HeadlessContext {
  public:
    HeadlessContext(int width, int height);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Empty when the context is current; else why there is none.
    const std::string& error() const { return error_; }
    // True when EGL itself is missing (no display or driver).
    bool eglAbsent() const { return eglAbsent_; }
    // A pbuffer of another size, same context.
    bool resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    int width_ = 0, height_ = 0;
    bool eglAbsent_ = false;
    std::string error_;
};

} // namespace platform::gles2
