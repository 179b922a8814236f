package android.os;

// Stand-in: the phone's monotonic clock. It moves on only when the stand-in
// display shows a refresh (advance, not Android's API), so that a run of the
// app takes the same frames every time.
public final class SystemClock {
    private static long nanos = 1_000_000_000L;

    private SystemClock() {}

    public static synchronized long elapsedRealtimeNanos() {
        return nanos;
    }

    public static synchronized long uptimeMillis() {
        return nanos / 1_000_000L;
    }

    public static synchronized long elapsedRealtime() {
        return nanos / 1_000_000L;
    }

    public static synchronized void advance(long byNanos) {
        nanos += byNanos;
    }
}
