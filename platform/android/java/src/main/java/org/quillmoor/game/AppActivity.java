package org.quillmoor.game;

import android.app.Activity;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

/**
 * The game's one activity: a portrait surface that the native game draws on.
 * What the system hands the activity (touches, Back, the lifecycle) goes to
 * the game through the view, which queues it to the renderer's thread.
 */
public class AppActivity extends Activity {
    static {
        // From the app's own class, so that native code finds the app's classes.
        System.loadLibrary("quillmoor");
    }

    private static final String TAG = "main";

    // The activity the ads bridge's static methods reach (null while none is alive).
    private static volatile AppActivity current;

    private GameView view;
    private PhoneHost host;
    private Object backCallback; // an OnBackInvokedCallback on API 33 and later

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        host = new PhoneHost(this);
        GameGlue.setHost(host);
        view = new GameView(this);
        setContentView(view);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) backCallback = BackCallbacks.register(this, view);
        current = this;
    }

    @Override
    protected void onPause() {
        view.pauseGame();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.resumeGame();
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        if (backCallback != null) BackCallbacks.unregister(this, backCallback);
        host.release();
        super.onDestroy();
    }

    // Keys of a keyboard, D-pad or gamepad go to the game; the system's own
    // (Back, volume, home) keep their ways.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (event.isSystem()) return super.onKeyDown(keyCode, event);
        view.key(true, keyCode, event.getMetaState(), event.getRepeatCount());
        return true;
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (event.isSystem()) return super.onKeyUp(keyCode, event);
        view.key(false, keyCode, event.getMetaState(), 0);
        return true;
    }

    // Below API 33; from 33 on the registered callback takes Back instead.
    @Override
    public void onBackPressed() {
        view.back();
    }

    /** Back through OnBackInvokedDispatcher, in a class of its own: older phones lack the types. */
    private static final class BackCallbacks {
        static Object register(Activity activity, GameView view) {
            OnBackInvokedCallback callback = view::back;
            activity.getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                OnBackInvokedDispatcher.PRIORITY_DEFAULT, callback);
            return callback;
        }

        static void unregister(Activity activity, Object callback) {
            activity.getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback((OnBackInvokedCallback) callback);
        }
    }

    // The ads bridge, called from native code on the renderer's thread. An ad
    // service's calls and views belong to the UI thread (they add views to
    // the window and are not safe on other threads), so each call hops there
    // first. These show no ads: a developer fills in the four methods below
    // with calls of an ad service, and calls the two native methods when an
    // interstitial has loaded or failed to load (on any thread).
    public static void showAdmobJNI() {
        onUiThread(AppActivity::showBanner);
    }

    public static void hideAdmobJNI() {
        onUiThread(AppActivity::hideBanner);
    }

    public static void loadInterstitialAdJNI() {
        onUiThread(AppActivity::loadInterstitial);
    }

    public static void fireInterstitialAdJNI() {
        onUiThread(AppActivity::showInterstitial);
    }

    private interface AdCall {
        void run(AppActivity activity);
    }

    private static void onUiThread(AdCall call) {
        AppActivity activity = current;
        if (activity != null) activity.runOnUiThread(() -> call.run(activity));
    }

    private void showBanner() {
        Log.d(TAG, "ads: no ad service to show a banner");
    }

    private void hideBanner() {
        Log.d(TAG, "ads: no ad service to hide a banner");
    }

    private void loadInterstitial() {
        Log.d(TAG, "ads: no ad service to load an interstitial");
    }

    private void showInterstitial() {
        Log.d(TAG, "ads: no ad service to show an interstitial");
    }

    public static native void NativeonAdLoaded();

    public static native void NativeononAdFailedToLoad();
}
