package org.quillmoor.game;

import android.app.Activity;
import android.os.Bundle;

/** The game's one activity: a portrait surface that the native game draws on. */
public class AppActivity extends Activity {
    static {
        // From the app's own class, so that native code finds the app's classes.
        System.loadLibrary("quillmoor");
    }

    private GameView view;
    private PhoneHost host;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        host = new PhoneHost(this);
        GameGlue.setHost(host);
        view = new GameView(this);
        setContentView(view);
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
        host.release();
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        view.back();
    }

    // The ads bridge, called from native code. These show no ads: a developer
    // replaces them with calls of an ad service, and calls the two native
    // methods below when an interstitial has loaded or failed to load.
    public static void showAdmobJNI() {}

    public static void hideAdmobJNI() {}

    public static void loadInterstitialAdJNI() {}

    public static void fireInterstitialAdJNI() {}

    public static native void NativeonAdLoaded();

    public static native void NativeononAdFailedToLoad();
}
