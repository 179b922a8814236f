package org.quillmoor.game;

/**
 * The native game's entry points and the helpers it calls back. Every native
 * method runs on the renderer's thread: the renderer calls the surface and
 * frame methods itself, and queues touches, keys and the lifecycle there
 * (GLSurfaceView.queueEvent); the library refuses (and logs) a call that
 * comes from another thread while the renderer's runs the game. Positions are
 * in pixels of the surface, origin top-left.
 */
public final class GameGlue {
    /** What the platform does for the game: PhoneHost on a phone. */
    public interface Host {
        /** The asset's bytes, or null when the package has no such asset. */
        byte[] assetBytes(String name);
        boolean assetExists(String name);
        void preloadSound(String name);
        /** An id (0 or more) for the playing sound, or -1 when none started. */
        int playSound(String name, boolean loop, float volume);
        void stopSound(int id);
        void stopAllSounds();
        void pauseAllSounds();
        void resumeAllSounds();
        boolean openUrl(String url);
        /** The game has ended: the activity finishes. */
        void quit();
    }

    private static volatile Host host;

    private GameGlue() {}

    public static void setHost(Host newHost) {
        host = newHost;
    }

    // --- Called from native code (their signatures are looked up there).
    static byte[] assetBytes(String name) {
        Host h = host;
        return h == null ? null : h.assetBytes(name);
    }

    static boolean assetExists(String name) {
        Host h = host;
        return h != null && h.assetExists(name);
    }

    static void preloadSound(String name) {
        Host h = host;
        if (h != null) h.preloadSound(name);
    }

    static int playSound(String name, boolean loop, float volume) {
        Host h = host;
        return h == null ? -1 : h.playSound(name, loop, volume);
    }

    static void stopSound(int id) {
        Host h = host;
        if (h != null) h.stopSound(id);
    }

    static void stopAllSounds() {
        Host h = host;
        if (h != null) h.stopAllSounds();
    }

    static void pauseAllSounds() {
        Host h = host;
        if (h != null) h.pauseAllSounds();
    }

    static void resumeAllSounds() {
        Host h = host;
        if (h != null) h.resumeAllSounds();
    }

    static boolean openUrl(String url) {
        Host h = host;
        return h != null && h.openUrl(url);
    }

    static void quit() {
        Host h = host;
        if (h != null) h.quit();
    }

    // --- The game. The first surface launches it; later ones (a new context,
    // a new size) only hand over the surface.
    public static native void nativeSurfaceCreated(int width, int height, float dpi, String writableDirectory);
    public static native void nativeSurfaceChanged(int width, int height);
    /** One frame callback at `frameTimeNanos` of the caller's clock (SystemClock.elapsedRealtimeNanos). */
    public static native void nativeDrawFrame(long frameTimeNanos);
    public static native void nativeTouchBegan(int id, float x, float y);
    /** Several pointers at once: ids[i] is at (xs[i], ys[i]). */
    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchEnded(int id, float x, float y);
    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);
    /** The Back key; false when no game is running to take it. */
    public static native boolean nativeBack();
    /** A key of a keyboard, D-pad or gamepad going down or up (android.view.KeyEvent's codes). */
    public static native void nativeKey(boolean down, int keyCode, int metaState, int repeatCount);
    public static native void nativePause();
    public static native void nativeResume();
    /** The GL context went away with everything in it (before the next surface). */
    public static native void nativeContextLost();
}
