package android.content;

import android.content.res.AssetManager;
import android.content.res.Resources;
import java.io.File;

// Compile-time stand-in: only what the app's Java side uses.
public abstract class Context {
    public AssetManager getAssets() { return null; }
    public Resources getResources() { return null; }
    public File getFilesDir() { return null; }
    public void startActivity(Intent intent) {}
}
