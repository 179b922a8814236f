package android.os;

// Stand-in: posts to the main Looper's queue.
public class Handler {
    private final Looper looper;

    public Handler(Looper looper) {
        if (looper == null) throw new NullPointerException("looper");
        this.looper = looper;
    }

    public final boolean post(Runnable r) {
        looper.post(r);
        return true;
    }

    public final Looper getLooper() {
        return looper;
    }
}
