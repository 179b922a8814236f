package android.content.res;

// Stand-in: what changed is all the test needs to say.
public final class Configuration {
    public final String changed;

    public Configuration(String changed) {
        this.changed = changed;
    }
}
