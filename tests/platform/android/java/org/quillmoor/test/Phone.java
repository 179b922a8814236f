package org.quillmoor.test;

import org.quillmoor.game.GameGlue;

// Calls the glue in the order a phone's renderer does, on this one thread
// (which stands for the renderer thread: touches and keys are "queued" by
// calling them between frames), with an offscreen GL context current.
final class Phone {
    static final long FRAME_NANOS = 1_000_000_000L / 60;

    final int width, height;
    final String writable;
    final boolean withContext;
    long frames = 0;

    Phone(int width, int height, String writable, boolean withContext) {
        this.width = width;
        this.height = height;
        this.writable = writable;
        this.withContext = withContext;
    }

    void surface() {
        if (withContext && !GlContext.create(width, height)) throw new IllegalStateException("no EGL context");
        GameGlue.nativeSurfaceCreated(width, height, 160f, writable);
    }

    // The old context is gone with its textures; a new one comes.
    void loseContext() {
        GameGlue.nativeContextLost();
        if (withContext) GlContext.destroy();
        surface();
    }

    // One display refresh at 60 Hz.
    void frame() {
        frames++;
        GameGlue.nativeDrawFrame(Math.round(frames * 1e9 / 60.0));
    }

    void frames(long n) {
        for (long i = 0; i < n; i++) frame();
    }

    byte[] pixels() {
        return GlContext.readPixels(width, height);
    }
}
