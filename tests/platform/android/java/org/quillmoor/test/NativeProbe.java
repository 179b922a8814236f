package org.quillmoor.test;

// Test-only entries into the native library under test.
final class NativeProbe {
    private NativeProbe() {}

    static native int adReady();
    static native int adLoaded();
    // The flag step the loading scene takes after showing an interstitial.
    static native void markInterstitialShown();

    // Calls bridge function `which` (0 show, 1 hide, 2 load, 3 fire) and
    // returns whether no Java exception is pending afterwards.
    static native boolean callBridge(int which);
    // The same on a fresh native thread that the VM does not know yet.
    static native boolean callBridgeOnNativeThread(int which);

    // 1 when the static method is found, 0 when not, 2 when an exception is
    // left pending.
    static native int lookup(String classPath, String method, String signature);

    // Runs the start-up entry point; returns whether a delegate is owned.
    static native boolean startApplication();
}
