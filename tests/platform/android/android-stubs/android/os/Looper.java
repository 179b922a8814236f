package android.os;

import java.util.ArrayDeque;

// Stand-in: the main thread's message queue. The thread that prepares it is
// the UI thread; what other threads post runs there, in order, when the test
// lets the UI thread run its queue (runPending, not Android's API).
public final class Looper {
    private static Looper main;

    private final Thread thread;
    private final ArrayDeque<Runnable> queue = new ArrayDeque<>();

    private Looper(Thread thread) {
        this.thread = thread;
    }

    public static synchronized void prepareMainLooper() {
        if (main != null) throw new IllegalStateException("The main Looper has already been prepared.");
        main = new Looper(Thread.currentThread());
    }

    public static synchronized Looper getMainLooper() {
        return main;
    }

    public static Looper myLooper() {
        Looper m = getMainLooper();
        return m != null && m.thread == Thread.currentThread() ? m : null;
    }

    public Thread getThread() {
        return thread;
    }

    public boolean isCurrentThread() {
        return thread == Thread.currentThread();
    }

    void post(Runnable r) {
        synchronized (queue) {
            queue.add(r);
        }
    }

    // Runs what was posted, also what those post, until the queue is empty.
    public void runPending() {
        if (!isCurrentThread()) throw new IllegalStateException("runPending off the main thread");
        while (true) {
            Runnable next;
            synchronized (queue) {
                next = queue.poll();
            }
            if (next == null) return;
            next.run();
        }
    }
}
