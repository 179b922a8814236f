package android.util;

// Compile-time stand-in: only what the app's Java side uses.
public final class Log {
    public static int d(String tag, String msg) { return 0; }
}
