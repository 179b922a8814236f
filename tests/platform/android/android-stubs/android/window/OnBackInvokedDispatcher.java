package android.window;

import java.util.ArrayList;
import java.util.List;

// Stand-in: the callbacks an activity registered, the last one of the
// highest priority first (dispatch is the system's side, not Android's API).
public final class OnBackInvokedDispatcher {
    public static final int PRIORITY_DEFAULT = 0;
    public static final int PRIORITY_OVERLAY = 1000000;

    private static final class Entry {
        final int priority;
        final OnBackInvokedCallback callback;

        Entry(int priority, OnBackInvokedCallback callback) {
            this.priority = priority;
            this.callback = callback;
        }
    }

    private final List<Entry> entries = new ArrayList<>();

    public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {
        if (priority < 0) throw new IllegalArgumentException("priority " + priority);
        unregisterOnBackInvokedCallback(callback);
        entries.add(new Entry(priority, callback));
    }

    public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {
        entries.removeIf(e -> e.callback == callback);
    }

    public boolean dispatch() {
        Entry top = null;
        for (Entry e : entries) {
            if (top == null || e.priority >= top.priority) top = e;
        }
        if (top == null) return false;
        top.callback.onBackInvoked();
        return true;
    }
}
