package org.quillmoor.game;

import android.opengl.GLSurfaceView;
import android.os.SystemClock;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Drives the native game on GLSurfaceView's renderer thread. The game
 * belongs to the thread that handed over the latest surface and refuses
 * calls from any other, so what the view queues before this renderer's first
 * surface (a recreated activity) waits for it or is dropped.
 */
final class GameRenderer implements GLSurfaceView.Renderer {
    private final String writableDirectory;
    private final float dpi;
    // The renderer thread that handed the current surface over, if any.
    private Thread surfaceThread = null;
    private boolean newContext = false;
    private boolean resumeDue = false;

    GameRenderer(String writableDirectory, float dpi) {
        this.writableDirectory = writableDirectory;
        this.dpi = dpi;
    }

    private boolean gameHere() {
        return surfaceThread == Thread.currentThread();
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // Again on the same thread only when the old context was lost with
        // its textures; a new thread's context comes with its first surface.
        if (gameHere()) GameGlue.nativeContextLost();
        newContext = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        // The size is known here, so a new context is handed over here.
        if (newContext) {
            newContext = false;
            GameGlue.nativeSurfaceCreated(width, height, dpi, writableDirectory);
            surfaceThread = Thread.currentThread();
            if (resumeDue) GameGlue.nativeResume();
            resumeDue = false;
        } else {
            GameGlue.nativeSurfaceChanged(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        GameGlue.nativeDrawFrame(SystemClock.elapsedRealtimeNanos());
    }

    // --- Queued by the view, run on the renderer thread.

    /** Input for the game; before this thread has the game there is nothing to touch. */
    void input(Runnable call) {
        if (gameHere()) call.run();
    }

    void pause() {
        if (gameHere()) {
            GameGlue.nativePause();
        } else {
            resumeDue = false;
        }
    }

    void resume() {
        if (gameHere()) {
            GameGlue.nativeResume();
        } else {
            resumeDue = true;
        }
    }
}
