package android.util;

// Compile-time stand-in: only what the app's Java side uses.
public class DisplayMetrics {
    public int densityDpi;
}
