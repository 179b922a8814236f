package org.quillmoor.test;

// An offscreen OpenGL ES 2 context on the calling thread (test-only natives).
final class GlContext {
    private GlContext() {}

    static native boolean create(int width, int height);
    static native void destroy();
    // RGBA bytes, rows from the top; null on a GL error.
    static native byte[] readPixels(int width, int height);
}
