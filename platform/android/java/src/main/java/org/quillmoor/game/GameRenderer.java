package org.quillmoor.game;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Drives the native game on GLSurfaceView's renderer thread. */
final class GameRenderer implements GLSurfaceView.Renderer {
    private final String writableDirectory;
    private final float dpi;
    private boolean hadContext = false;
    private boolean newContext = false;

    GameRenderer(String writableDirectory, float dpi) {
        this.writableDirectory = writableDirectory;
        this.dpi = dpi;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // Called again only when the old context was lost with its textures.
        if (hadContext) GameGlue.nativeContextLost();
        hadContext = true;
        newContext = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        // The size is known here, so a new context is handed over here.
        if (newContext) {
            newContext = false;
            GameGlue.nativeSurfaceCreated(width, height, dpi, writableDirectory);
        } else {
            GameGlue.nativeSurfaceChanged(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        GameGlue.nativeDrawFrame(System.nanoTime());
    }
}
