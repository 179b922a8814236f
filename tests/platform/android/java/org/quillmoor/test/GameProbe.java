package org.quillmoor.test;

// What the game shows, read through test-only natives beside the glue.
final class GameProbe {
    private GameProbe() {}

    static native String runningScene();
    static native boolean sceneSettled();
    static native long totalFrames();
    static native int backgroundPause();
    static native int inGame();
    static native int playCount();
    static native long refusedCalls();
    static native String dump();
    /** The puzzle on the board as a link's text (hard:17, endless:normal:5). */
    static native String puzzle();
    static native float[] designToFrame(float x, float y);
}
