package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

// Stand-in: the app's package as the test installs it (install, not
// Android's API): its assets folder, its files folder, the screen density,
// and the apps on the phone that open links.
public abstract class Context {
    private static AssetManager assets;
    private static File filesDir;
    private static Resources resources;
    private static final PackageManager packages = new PackageManager();
    private static final List<Intent> started = new ArrayList<>();

    public static void install(File assetsDir, File files, int densityDpi) {
        assets = new AssetManager(assetsDir);
        filesDir = files;
        resources = new Resources(densityDpi);
    }

    public AssetManager getAssets() {
        return assets;
    }

    public Resources getResources() {
        return resources;
    }

    public File getFilesDir() {
        filesDir.mkdirs();
        return filesDir;
    }

    public PackageManager getPackageManager() {
        return packages;
    }

    // As on a phone, a link no app handles throws ActivityNotFoundException.
    public void startActivity(Intent intent) {
        if (packages.resolveActivity(intent, 0) == null) {
            throw new ActivityNotFoundException("No Activity found to handle " + intent);
        }
        synchronized (started) {
            started.add(intent);
        }
    }

    public static List<Intent> takeStartedActivities() {
        synchronized (started) {
            List<Intent> taken = new ArrayList<>(started);
            started.clear();
            return taken;
        }
    }
}
