package org.quillmoor.test;

// Loads the app library itself, as the activity does, and calls both ad
// callbacks; the caller checks their log lines.
public final class AppLibraryTest {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("quillmoor");
        Class<?> activity = Class.forName(args[0]);
        activity.getMethod("NativeonAdLoaded").invoke(null);
        activity.getMethod("NativeononAdFailedToLoad").invoke(null);
        System.out.println("app library loaded and called back");
    }
}
