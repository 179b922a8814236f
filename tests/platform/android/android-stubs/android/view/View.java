package android.view;

import android.content.Context;

// Compile-time stand-in: only what the app's Java side uses.
public class View {
    public View(Context context) {}
    public boolean onTouchEvent(MotionEvent event) { return false; }
}
