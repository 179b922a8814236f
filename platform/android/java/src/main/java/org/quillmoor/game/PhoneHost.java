package org.quillmoor.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.net.Uri;
import android.os.SystemClock;
import android.util.Log;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The phone's side of the game: assets from the app package, effects through
 * a SoundPool, looping music through a MediaPlayer, URLs and the end of the
 * activity through the UI thread. Called on the renderer thread; the
 * SoundPool's load reports arrive on the UI thread, hence the locks.
 */
final class PhoneHost implements GameGlue.Host {
    private static final String TAG = "main";
    private static final int MUSIC_ID = 0; // effects count from 1
    // A sound asked for while its sample still loads plays when the load
    // completes, unless that took longer than this: then it is late, and dropped.
    static final long LATE_SOUND_MILLIS = 500;

    // What the game preloaded in this process: a recreated activity's host
    // loads them again at once (the game does not preload twice).
    private static final Set<String> preloaded = new HashSet<>();

    private static final class Waiting {
        final int id;
        final float volume;
        final long askedAt;

        Waiting(int id, float volume, long askedAt) {
            this.id = id;
            this.volume = volume;
            this.askedAt = askedAt;
        }
    }

    private final Activity activity;
    private final AssetManager assets;
    private final SoundPool effects;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Map<Integer, String> sampleNames = new HashMap<>();
    private final Set<Integer> loaded = new HashSet<>();
    private final Map<Integer, List<Waiting>> waiting = new HashMap<>();
    private final Set<String> droppedLogged = new HashSet<>();
    private final Map<Integer, Integer> streams = new HashMap<>();
    private MediaPlayer music;
    private boolean paused = false;
    private int nextId = 1;

    PhoneHost(Activity activity) {
        this.activity = activity;
        this.assets = activity.getAssets();
        AudioAttributes attributes = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
            .build();
        effects = new SoundPool.Builder().setMaxStreams(8).setAudioAttributes(attributes).build();
        effects.setOnLoadCompleteListener(this::loadCompleted);
        List<String> again;
        synchronized (PhoneHost.class) {
            again = new ArrayList<>(preloaded);
        }
        for (String name : again) preloadSound(name);
    }

    synchronized void release() {
        stopAllSounds();
        effects.release();
    }

    @Override
    public byte[] assetBytes(String name) {
        try (InputStream in = assets.open(name)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            return out.toByteArray();
        } catch (IOException missing) {
            Log.d(TAG, "asset " + name + " not found");
            return null;
        }
    }

    @Override
    public boolean assetExists(String name) {
        try {
            assets.open(name).close();
            return true;
        } catch (IOException missing) {
            return false;
        }
    }

    private int sample(String name) {
        Integer known = samples.get(name);
        if (known != null) return known;
        // Sounds are stored uncompressed in the package (build.gradle), so
        // they can be opened as file descriptors.
        try (AssetFileDescriptor fd = assets.openFd(name)) {
            int id = effects.load(fd, 1);
            if (id == 0) return 0;
            samples.put(name, id);
            sampleNames.put(id, name);
            return id;
        } catch (IOException missing) {
            Log.d(TAG, "sound " + name + " not found");
            return 0;
        }
    }

    @Override
    public synchronized void preloadSound(String name) {
        synchronized (PhoneHost.class) {
            preloaded.add(name);
        }
        sample(name);
    }

    @Override
    public synchronized int playSound(String name, boolean loop, float volume) {
        if (loop) return playMusic(name, volume);
        int sample = sample(name);
        if (sample == 0) return -1;
        int id = nextId++;
        if (loaded.contains(sample)) {
            if (!startEffect(id, sample, volume)) return -1;
        } else {
            // SoundPool loads in the background: playing now would be silent.
            List<Waiting> list = waiting.get(sample);
            if (list == null) waiting.put(sample, list = new ArrayList<>());
            list.add(new Waiting(id, volume, SystemClock.uptimeMillis()));
        }
        return id;
    }

    private boolean startEffect(int id, int sample, float volume) {
        int stream = effects.play(sample, volume, volume, 1, 0, 1f);
        if (stream == 0) return false;
        streams.put(id, stream);
        return true;
    }

    // On the UI thread, once per load.
    private synchronized void loadCompleted(SoundPool pool, int sample, int status) {
        List<Waiting> list = waiting.remove(sample);
        String name = sampleNames.get(sample);
        if (status != 0) {
            Log.w(TAG, "sound " + name + " could not be loaded (status " + status + ")");
            return;
        }
        loaded.add(sample);
        if (list == null) return;
        long now = SystemClock.uptimeMillis();
        for (Waiting w : list) {
            if (paused || now - w.askedAt > LATE_SOUND_MILLIS) {
                if (droppedLogged.add(name)) {
                    Log.w(TAG, "sound " + name + " was not loaded in time to play; dropped");
                }
                continue;
            }
            startEffect(w.id, sample, w.volume);
        }
    }

    private int playMusic(String name, float volume) {
        stopMusic();
        try (AssetFileDescriptor fd = assets.openFd(name)) {
            MediaPlayer player = new MediaPlayer();
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.setLooping(true);
            player.setVolume(volume, volume);
            player.prepare();
            player.start();
            music = player;
            return MUSIC_ID;
        } catch (IOException | RuntimeException failed) {
            Log.d(TAG, "music " + name + " cannot play: " + failed);
            return -1;
        }
    }

    private void stopMusic() {
        if (music == null) return;
        music.stop();
        music.release();
        music = null;
    }

    @Override
    public synchronized void stopSound(int id) {
        if (id == MUSIC_ID) {
            stopMusic();
            return;
        }
        Integer stream = streams.remove(id);
        if (stream != null) effects.stop(stream);
        for (List<Waiting> list : waiting.values()) {
            for (Iterator<Waiting> it = list.iterator(); it.hasNext();) {
                if (it.next().id == id) it.remove();
            }
        }
    }

    @Override
    public synchronized void stopAllSounds() {
        for (int stream : streams.values()) effects.stop(stream);
        streams.clear();
        waiting.clear();
        stopMusic();
    }

    @Override
    public synchronized void pauseAllSounds() {
        paused = true;
        effects.autoPause();
        if (music != null) music.pause();
    }

    @Override
    public synchronized void resumeAllSounds() {
        paused = false;
        effects.autoResume();
        if (music != null) music.start();
    }

    // Whether an app opens the link is asked here, so that the game hears of a
    // phone without one (from API 30 the manifest's <queries> makes browsers
    // visible to the question); the start itself belongs to the UI thread.
    @Override
    public boolean openUrl(String url) {
        final Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(url));
        if (activity.getPackageManager().resolveActivity(intent, PackageManager.MATCH_DEFAULT_ONLY) == null) {
            Log.w(TAG, "no app on this phone opens " + url);
            return false;
        }
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(intent);
            } catch (ActivityNotFoundException gone) {
                Log.w(TAG, "no app on this phone opens " + url);
            }
        });
        return true;
    }

    @Override
    public void quit() {
        activity.runOnUiThread(activity::finish);
    }
}
