package android.app;

import android.content.Context;
import android.content.Intent;
import android.content.res.Configuration;
import android.os.Build;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.view.KeyEvent;
import android.view.View;
import android.window.OnBackInvokedDispatcher;

// Stand-in that behaves as Android documents for what the app uses. The
// system's side (public perform* methods, not Android's API) runs the
// lifecycle callbacks in their documented order on the UI thread, refuses
// any other order, and fails an override that does not call through to
// super, as Android does; showing the activity attaches its content view to
// the window and gives it a surface.
public class Activity extends Context {
    public enum State { NEW, CREATED, STARTED, RESUMED, PAUSED, STOPPED, DESTROYED }

    private State state = State.NEW;
    private boolean calledSuper;
    private boolean finishing;
    private View content;
    private boolean attached;
    private final OnBackInvokedDispatcher backDispatcher = new OnBackInvokedDispatcher();

    // --- The app's side.
    protected void onCreate(Bundle savedInstanceState) {
        calledSuper = true;
    }

    protected void onStart() {
        calledSuper = true;
    }

    protected void onRestart() {
        calledSuper = true;
    }

    protected void onResume() {
        calledSuper = true;
    }

    protected void onPause() {
        calledSuper = true;
    }

    protected void onStop() {
        calledSuper = true;
    }

    protected void onDestroy() {
        calledSuper = true;
    }

    protected void onSaveInstanceState(Bundle outState) {}

    public void onConfigurationChanged(Configuration newConfig) {
        calledSuper = true;
    }

    protected void onNewIntent(Intent intent) {}

    public void onBackPressed() {
        finish();
    }

    // A key nobody took; the default takes none (Back comes its own way).
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }

    public boolean onKeyUp(int keyCode, KeyEvent event) {
        return false;
    }

    public void setContentView(View view) {
        content = view;
    }

    // Runs at once on the UI thread, else posts to it.
    public final void runOnUiThread(Runnable action) {
        Looper main = Looper.getMainLooper();
        if (main.isCurrentThread()) {
            action.run();
        } else {
            new Handler(main).post(action);
        }
    }

    public void finish() {
        uiThreadOnly("finish");
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }

    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() {
        if (Build.VERSION.SDK_INT < 33) throw new NoSuchMethodError("getOnBackInvokedDispatcher needs API 33");
        return backDispatcher;
    }

    // --- The system's side.
    public State lifecycleState() {
        return state;
    }

    public View contentView() {
        return content;
    }

    private static void uiThreadOnly(String what) {
        if (!Looper.getMainLooper().isCurrentThread()) {
            throw new IllegalStateException(what + " called off the UI thread");
        }
    }

    private void step(String name, Runnable callback, State to, State... from) {
        uiThreadOnly(name);
        boolean allowed = false;
        for (State s : from) allowed |= s == state;
        if (!allowed) throw new IllegalStateException(name + " in state " + state);
        calledSuper = false;
        callback.run();
        if (!calledSuper) throw new IllegalStateException("Activity did not call through to super." + name + "()");
        state = to;
    }

    public void performCreate(Bundle saved) {
        step("onCreate", () -> onCreate(saved), State.CREATED, State.NEW);
    }

    public void performStart() {
        step("onStart", this::onStart, State.STARTED, State.CREATED, State.STOPPED);
    }

    public void performRestart() {
        step("onRestart", this::onRestart, State.STOPPED, State.STOPPED);
    }

    // Resumed, the window shows the content: attached the first time, and
    // given its surface of `width` x `height` pixels.
    public void performResume(int width, int height) {
        step("onResume", this::onResume, State.RESUMED, State.STARTED, State.PAUSED);
        if (content == null) return;
        if (!attached) {
            attached = true;
            content.dispatchAttachedToWindow();
        }
        content.dispatchSurfaceShown(width, height);
    }

    public void performPause() {
        step("onPause", this::onPause, State.PAUSED, State.RESUMED);
    }

    // Stopped, the window is hidden and its surface goes.
    public void performStop() {
        if (content != null && attached) content.dispatchSurfaceHidden();
        step("onStop", this::onStop, State.STOPPED, State.PAUSED);
    }

    public Bundle performSaveInstanceState() {
        uiThreadOnly("onSaveInstanceState");
        Bundle out = new Bundle();
        onSaveInstanceState(out);
        return out;
    }

    public void performDestroy() {
        step("onDestroy", this::onDestroy, State.DESTROYED, State.STOPPED);
        if (content != null && attached) {
            attached = false;
            content.dispatchDetachedFromWindow();
        }
    }

    public void performConfigurationChanged(Configuration newConfig) {
        step("onConfigurationChanged", () -> onConfigurationChanged(newConfig), state, State.RESUMED);
    }

    // The Back gesture or key: the top registered callback when there is one
    // and the manifest enables them (API 33 and later), else onBackPressed.
    // Says which of the two took it.
    // A key pressed and let go on a keyboard, D-pad or gamepad, as the
    // window hands it to the activity; whether the activity took it.
    public boolean performKey(int keyCode, int metaState) {
        uiThreadOnly("key");
        boolean down = onKeyDown(keyCode, new KeyEvent(0, 0, KeyEvent.ACTION_DOWN, keyCode, 0, metaState));
        boolean up = onKeyUp(keyCode, new KeyEvent(0, 0, KeyEvent.ACTION_UP, keyCode, 0, metaState));
        return down && up;
    }

    public String performBack(boolean callbacksEnabled) {
        uiThreadOnly("back");
        if (Build.VERSION.SDK_INT >= 33 && callbacksEnabled && backDispatcher.dispatch()) return "callback";
        onBackPressed();
        return "onBackPressed";
    }
}
