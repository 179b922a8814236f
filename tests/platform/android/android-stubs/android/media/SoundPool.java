package android.media;

import android.content.res.AssetFileDescriptor;
import android.os.Handler;
import android.os.Looper;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

// Stand-in that behaves as Android documents: load returns a sample id at
// once and decodes on a thread of the pool's own; until it is done, play
// returns 0 and plays nothing, as on a phone. The listener hears of each
// load on the main thread.
//
// The test's side, not Android's API: holdLoads keeps every load waiting
// until released; played lists the samples that really started, by file name.
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        private int maxStreams = 1;

        public Builder setMaxStreams(int value) {
            if (value <= 0) throw new IllegalArgumentException("Strictly positive value required for the maximum number of streams");
            maxStreams = value;
            return this;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            if (attributes == null) throw new IllegalArgumentException("Invalid null AudioAttributes");
            return this;
        }

        public SoundPool build() {
            return new SoundPool(maxStreams);
        }
    }

    private static boolean held = false;
    private static final List<String> played = new ArrayList<>();
    private static final List<SoundPool> pools = new ArrayList<>();

    public static synchronized void holdLoads(boolean hold) {
        held = hold;
    }

    // Until every pool has finished the loads it was given.
    public static void waitForLoads() {
        List<SoundPool> all;
        synchronized (pools) {
            all = new ArrayList<>(pools);
        }
        for (SoundPool pool : all) {
            synchronized (pool) {
                while (!pool.released && !pool.queue.isEmpty()) {
                    try {
                        pool.wait(1);
                    } catch (InterruptedException e) {
                        Thread.currentThread().interrupt();
                        return;
                    }
                }
            }
        }
    }

    public static List<String> takePlayed() {
        synchronized (played) {
            List<String> taken = new ArrayList<>(played);
            played.clear();
            return taken;
        }
    }

    private final Map<Integer, String> names = new HashMap<>();
    private final Set<Integer> ready = new HashSet<>();
    private final Set<Integer> streams = new HashSet<>();
    private final List<Integer> queue = new ArrayList<>();
    private OnLoadCompleteListener listener;
    private boolean released = false;
    private int nextSample = 1, nextStream = 1;
    private final Thread decoder;

    private SoundPool(int maxStreams) {
        decoder = new Thread(this::decode, "SoundPoolThread");
        decoder.setDaemon(true);
        synchronized (pools) {
            pools.add(this);
        }
        decoder.start();
    }

    public synchronized void setOnLoadCompleteListener(OnLoadCompleteListener value) {
        listener = value;
    }

    public int load(AssetFileDescriptor afd, int priority) {
        String name = afd.name();
        try {
            afd.getFileDescriptor();
        } catch (IOException unreadable) {
            return 0;
        }
        synchronized (this) {
            if (released) return 0;
            int id = nextSample++;
            names.put(id, name);
            queue.add(id);
            return id;
        }
    }

    private static synchronized boolean loadsHeld() {
        return held;
    }

    // One load at a time, while loads are not held; the listener hears on the main thread.
    private void decode() {
        while (true) {
            synchronized (this) {
                while (!released && (queue.isEmpty() || loadsHeld())) {
                    try {
                        wait(5);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
                if (released) return;
                int id = queue.remove(0);
                ready.add(id);
                OnLoadCompleteListener told = listener;
                if (told != null) {
                    new Handler(Looper.getMainLooper()).post(() -> {
                        synchronized (this) {
                            if (released) return;
                        }
                        told.onLoadComplete(this, id, 0);
                    });
                }
            }
        }
    }

    public final synchronized int play(int soundID, float leftVolume, float rightVolume, int priority, int loop,
                                       float rate) {
        if (released || !ready.contains(soundID)) return 0;
        int stream = nextStream++;
        streams.add(stream);
        synchronized (played) {
            played.add(names.get(soundID));
        }
        return stream;
    }

    public final synchronized void stop(int streamID) {
        streams.remove(streamID);
    }

    public final synchronized boolean unload(int soundID) {
        ready.remove(soundID);
        return names.remove(soundID) != null;
    }

    public final void autoPause() {}

    public final void autoResume() {}

    public final synchronized void release() {
        released = true;
        ready.clear();
        streams.clear();
        notifyAll();
    }
}
