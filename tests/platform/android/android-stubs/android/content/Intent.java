package android.content;

import android.net.Uri;

// Compile-time stand-in: only what the app's Java side uses.
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public Intent(String action, Uri uri) {}
}
