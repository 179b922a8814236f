package android.content.pm;

import android.content.ComponentName;
import android.content.Intent;
import java.util.HashSet;
import java.util.Set;

// Stand-in: which link schemes an installed app opens (setLinkHandler, not
// Android's API); a phone without a browser has none.
public class PackageManager {
    public static final int MATCH_DEFAULT_ONLY = 0x00010000;

    private final Set<String> schemes = new HashSet<>();

    public synchronized void setLinkHandler(String scheme, boolean installed) {
        if (installed) {
            schemes.add(scheme);
        } else {
            schemes.remove(scheme);
        }
    }

    public synchronized ResolveInfo resolveActivity(Intent intent, int flags) {
        if (!Intent.ACTION_VIEW.equals(intent.getAction()) || intent.getData() == null) return null;
        String scheme = intent.getData().getScheme();
        return scheme != null && schemes.contains(scheme)
            ? new ResolveInfo(new ComponentName("com.example.browser", "Browser"))
            : null;
    }
}
