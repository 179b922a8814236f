package android.content.pm;

import android.content.ComponentName;

// Stand-in: the app that would handle an intent.
public class ResolveInfo {
    public final ComponentName component;

    ResolveInfo(ComponentName component) {
        this.component = component;
    }
}
