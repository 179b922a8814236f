package android.view;

import android.content.Context;

// Stand-in. The window's side (dispatch*, not all of them Android's API)
// delivers touches, attaches and detaches the view, and shows and hides its
// surface, all on the UI thread.
public class View {
    private final Context context;

    public View(Context context) {
        this.context = context;
    }

    public final Context getContext() {
        return context;
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    protected void onAttachedToWindow() {}

    protected void onDetachedFromWindow() {}

    public boolean dispatchTouchEvent(MotionEvent event) {
        return onTouchEvent(event);
    }

    public void dispatchAttachedToWindow() {
        onAttachedToWindow();
    }

    public void dispatchDetachedFromWindow() {
        onDetachedFromWindow();
    }

    public void dispatchSurfaceShown(int width, int height) {}

    public void dispatchSurfaceHidden() {}
}
