package android.net;

// Compile-time stand-in: only what the app's Java side uses.
public abstract class Uri {
    public static Uri parse(String uriString) { return null; }
}
