package org.quillmoor.game;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's surface: an OpenGL ES 2 context, and the UI thread's touches,
 * Back key and lifecycle queued to the renderer thread, so that native code
 * sees the game from one thread only.
 */
final class GameView extends GLSurfaceView {
    private final Activity activity;
    private final GameRenderer renderer;

    GameView(Activity activity) {
        super(activity);
        this.activity = activity;
        setEGLContextClientVersion(2);
        // As the application delegate asks: RGBA 8888, depth 24, stencil 8.
        setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        setPreserveEGLContextOnPause(true);
        float dpi = activity.getResources().getDisplayMetrics().densityDpi;
        renderer = new GameRenderer(activity.getFilesDir().getAbsolutePath(), dpi);
        setRenderer(renderer);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN: {
                final int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index), y = event.getY(index);
                input(() -> GameGlue.nativeTouchBegan(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                final int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index), y = event.getY(index);
                input(() -> GameGlue.nativeTouchEnded(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_MOVE:
            case MotionEvent.ACTION_CANCEL: {
                final int count = event.getPointerCount();
                final int[] ids = new int[count];
                final float[] xs = new float[count], ys = new float[count];
                for (int i = 0; i < count; i++) {
                    ids[i] = event.getPointerId(i);
                    xs[i] = event.getX(i);
                    ys[i] = event.getY(i);
                }
                if (event.getActionMasked() == MotionEvent.ACTION_MOVE) {
                    input(() -> GameGlue.nativeTouchesMoved(ids, xs, ys));
                } else {
                    input(() -> GameGlue.nativeTouchesCancelled(ids, xs, ys));
                }
                return true;
            }
            default:
                return super.onTouchEvent(event);
        }
    }

    private void input(Runnable call) {
        queueEvent(() -> renderer.input(call));
    }

    /** A key goes to the game as a touch does, on the renderer's thread. */
    void key(boolean down, int keyCode, int metaState, int repeatCount) {
        input(() -> GameGlue.nativeKey(down, keyCode, metaState, repeatCount));
    }

    /** Back goes to the game; only when no game takes it does the activity end. */
    void back() {
        input(() -> {
            if (!GameGlue.nativeBack()) activity.runOnUiThread(activity::finish);
        });
    }

    /** Before the renderer thread stops, so the game pauses its sound and loop. */
    void pauseGame() {
        queueEvent(renderer::pause);
        onPause();
    }

    void resumeGame() {
        onResume();
        queueEvent(renderer::resume);
    }
}
