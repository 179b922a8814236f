package android.content.res;

import android.util.DisplayMetrics;

// Stand-in.
public class Resources {
    private final DisplayMetrics metrics = new DisplayMetrics();

    public Resources(int densityDpi) {
        metrics.densityDpi = densityDpi;
    }

    public DisplayMetrics getDisplayMetrics() {
        return metrics;
    }
}
