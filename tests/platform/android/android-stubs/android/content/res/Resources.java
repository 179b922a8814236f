package android.content.res;

import android.util.DisplayMetrics;

// Compile-time stand-in: only what the app's Java side uses.
public class Resources {
    public DisplayMetrics getDisplayMetrics() { return null; }
}
