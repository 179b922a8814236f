package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;

// Compile-time stand-in: only what the app's Java side uses.
public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}
    protected void onDestroy() {}
    public void onBackPressed() {}
    public void setContentView(View view) {}
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}
}
