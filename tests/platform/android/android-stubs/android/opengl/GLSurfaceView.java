package android.opengl;

import android.content.Context;
import android.os.SystemClock;
import android.view.View;
import java.util.ArrayList;
import java.util.List;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// Stand-in that behaves as Android documents: setRenderer starts a render
// thread of the view's own, which makes the EGL context, calls the renderer
// (onSurfaceCreated with each new context, onSurfaceChanged with each new
// surface or size, onDrawFrame once per display refresh), and runs
// queueEvent's runnables in order before the next frame, also while paused.
// onPause and onResume wait for the thread; pausing keeps the context only
// when the app asks to and the phone can (setPhoneKeepsContext). A detached
// view's thread ends and its context goes.
//
// The test's side, not Android's API: installEgl gives the thread its
// contexts, vsync is one display refresh (the clock moves on 1/60 s and
// every view that can draw draws one frame), waitForIdle waits until every
// thread has run its queue.
public class GLSurfaceView extends View {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }

    // Makes and drops an OpenGL ES context current on the calling thread.
    public interface Egl {
        boolean create(int width, int height);
        void destroy();
        // After each frame, on the render thread, with the context current.
        void swapped();
    }

    private static Egl egl;
    private static boolean phoneKeepsContext = true;
    private static final List<GLSurfaceView> views = new ArrayList<>();
    private static long refreshes = 0;
    private static final long START_NANOS = SystemClock.elapsedRealtimeNanos();

    public static synchronized void installEgl(Egl value) {
        egl = value;
    }

    private static synchronized Egl egl() {
        return egl;
    }

    public static synchronized void setPhoneKeepsContext(boolean keeps) {
        phoneKeepsContext = keeps;
    }

    private static synchronized boolean phoneKeepsContext() {
        return phoneKeepsContext;
    }

    private static synchronized List<GLSurfaceView> liveViews() {
        return new ArrayList<>(views);
    }

    public static void vsync() {
        synchronized (GLSurfaceView.class) {
            refreshes++;
            long due = START_NANOS + Math.round(refreshes * 1e9 / 60.0);
            SystemClock.advance(due - SystemClock.elapsedRealtimeNanos());
        }
        for (GLSurfaceView view : liveViews()) view.drawOneFrame();
    }

    public static void waitForIdle() {
        for (GLSurfaceView view : liveViews()) view.waitUntilIdle();
    }

    // --- The view.
    private final Object lock = new Object();
    private Renderer renderer;
    private boolean preserveOnPause = false;
    private boolean detached = true;
    private Thread thread;
    // Guarded by lock: what the UI thread asks, what the render thread has.
    private final List<Runnable> events = new ArrayList<>();
    private boolean shouldExit, exited, requestPaused, paused, hasSurface, haveContext, haveEglSurface, idle;
    private int width, height;
    private boolean sizeChanged;
    private int framesAllowed;
    private long framesDrawn;

    public GLSurfaceView(Context context) {
        super(context);
    }

    private void beforeRenderer(String what) {
        if (renderer != null) throw new IllegalStateException(what + ": setRenderer has already been called");
    }

    public void setEGLContextClientVersion(int version) {
        beforeRenderer("setEGLContextClientVersion");
        if (version != 2 && version != 3) throw new IllegalArgumentException("version " + version);
    }

    public void setEGLConfigChooser(int red, int green, int blue, int alpha, int depth, int stencil) {
        beforeRenderer("setEGLConfigChooser");
    }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) {
        this.preserveOnPause = preserveOnPause;
    }

    public void setRenderer(Renderer value) {
        beforeRenderer("setRenderer");
        renderer = value;
        startThread();
    }

    private void startThread() {
        synchronized (lock) {
            shouldExit = exited = paused = requestPaused = haveContext = haveEglSurface = false;
            thread = new Thread(this::guardedRun, "GLThread");
        }
        synchronized (GLSurfaceView.class) {
            views.add(this);
        }
        thread.start();
    }

    public void queueEvent(Runnable r) {
        if (r == null) throw new IllegalArgumentException("r must not be null");
        synchronized (lock) {
            events.add(r);
            lock.notifyAll();
        }
    }

    public void onPause() {
        synchronized (lock) {
            requestPaused = true;
            lock.notifyAll();
            while (!exited && !paused) waitOn();
        }
    }

    public void onResume() {
        synchronized (lock) {
            requestPaused = false;
            lock.notifyAll();
            while (!exited && paused) waitOn();
        }
    }

    @Override
    protected void onAttachedToWindow() {
        super.onAttachedToWindow();
        if (detached && renderer != null && (thread == null || exited)) startThread();
        detached = false;
    }

    @Override
    protected void onDetachedFromWindow() {
        if (thread != null) {
            synchronized (lock) {
                shouldExit = true;
                lock.notifyAll();
                while (!exited) waitOn();
            }
            synchronized (GLSurfaceView.class) {
                views.remove(this);
            }
        }
        detached = true;
        super.onDetachedFromWindow();
    }

    // SurfaceHolder.Callback's part, called by the window.
    @Override
    public void dispatchSurfaceShown(int w, int h) {
        synchronized (lock) {
            hasSurface = true;
            if (w != width || h != height) sizeChanged = true;
            width = w;
            height = h;
            lock.notifyAll();
        }
    }

    @Override
    public void dispatchSurfaceHidden() {
        synchronized (lock) {
            hasSurface = false;
            lock.notifyAll();
            while (!exited && haveEglSurface) waitOn();
        }
    }

    private void waitOn() {
        try {
            lock.wait();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException(e);
        }
    }

    private boolean canDraw() {
        return !exited && !shouldExit && !requestPaused && hasSurface && width > 0 && height > 0;
    }

    private void drawOneFrame() {
        synchronized (lock) {
            if (!canDraw()) return;
            long before = framesDrawn;
            framesAllowed = 1;
            lock.notifyAll();
            while (canDraw() && framesDrawn == before) waitOn();
            framesAllowed = 0;
        }
    }

    private void waitUntilIdle() {
        synchronized (lock) {
            while (!exited && !(idle && events.isEmpty())) waitOn();
        }
    }

    // --- The render thread.
    private void guardedRun() {
        try {
            loop();
        } finally {
            synchronized (lock) {
                if (haveContext) egl().destroy();
                haveContext = haveEglSurface = false;
                exited = true;
                lock.notifyAll();
            }
        }
    }

    private void loop() {
        while (true) {
            Runnable event = null;
            boolean newContext = false, newSize = false;
            int w = 0, h = 0;
            synchronized (lock) {
                while (true) {
                    if (shouldExit) return;
                    if (!events.isEmpty()) {
                        event = events.remove(0);
                        break;
                    }
                    if (paused != requestPaused) {
                        paused = requestPaused;
                        lock.notifyAll();
                    }
                    if (paused && haveEglSurface) haveEglSurface = false;
                    if (paused && haveContext && !(preserveOnPause && phoneKeepsContext())) {
                        egl().destroy();
                        haveContext = false;
                    }
                    if (!hasSurface && haveEglSurface) {
                        haveEglSurface = false;
                        lock.notifyAll();
                    }
                    if (!paused && hasSurface && width > 0 && height > 0 && framesAllowed > 0) {
                        if (!haveContext) {
                            if (!egl().create(width, height)) throw new IllegalStateException("createContext failed");
                            haveContext = true;
                            newContext = true;
                        }
                        if (!haveEglSurface) {
                            haveEglSurface = true;
                            sizeChanged = true;
                        }
                        newSize = sizeChanged;
                        sizeChanged = false;
                        w = width;
                        h = height;
                        framesAllowed--;
                        break;
                    }
                    idle = true;
                    lock.notifyAll();
                    waitOn();
                    idle = false;
                }
            }
            if (event != null) {
                event.run();
                continue;
            }
            if (newContext) renderer.onSurfaceCreated(null, null);
            if (newSize) renderer.onSurfaceChanged(null, w, h);
            renderer.onDrawFrame(null);
            egl().swapped();
            synchronized (lock) {
                framesDrawn++;
                lock.notifyAll();
            }
        }
    }
}
