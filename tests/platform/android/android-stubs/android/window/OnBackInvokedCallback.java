package android.window;

// Stand-in of the API 33 callback.
public interface OnBackInvokedCallback {
    void onBackInvoked();
}
