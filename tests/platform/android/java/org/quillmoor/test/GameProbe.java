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
    static native float[] designToFrame(float x, float y);
}
