package android.util;

// Stand-in.
public class DisplayMetrics {
    public int densityDpi;
}
