package org.quillmoor.game;

import android.app.Activity;
import android.content.Intent;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.net.Uri;
import android.util.Log;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.HashMap;
import java.util.Map;

/**
 * The phone's side of the game: assets from the app package, effects through
 * a SoundPool, looping music through a MediaPlayer, URLs and the end of the
 * activity through the UI thread. Called on the renderer thread.
 */
final class PhoneHost implements GameGlue.Host {
    private static final String TAG = "main";
    private static final int MUSIC_ID = 0; // effects count from 1

    private final Activity activity;
    private final AssetManager assets;
    private final SoundPool effects;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Map<Integer, Integer> streams = new HashMap<>();
    private MediaPlayer music;
    private int nextId = 1;

    PhoneHost(Activity activity) {
        this.activity = activity;
        this.assets = activity.getAssets();
        AudioAttributes attributes = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
            .build();
        effects = new SoundPool.Builder().setMaxStreams(8).setAudioAttributes(attributes).build();
    }

    void release() {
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
            samples.put(name, id);
            return id;
        } catch (IOException missing) {
            Log.d(TAG, "sound " + name + " not found");
            return 0;
        }
    }

    @Override
    public void preloadSound(String name) {
        sample(name);
    }

    @Override
    public int playSound(String name, boolean loop, float volume) {
        if (loop) return playMusic(name, volume);
        int sample = sample(name);
        if (sample == 0) return -1;
        int stream = effects.play(sample, volume, volume, 1, 0, 1f);
        if (stream == 0) return -1;
        int id = nextId++;
        streams.put(id, stream);
        return id;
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
    public void stopSound(int id) {
        if (id == MUSIC_ID) {
            stopMusic();
            return;
        }
        Integer stream = streams.remove(id);
        if (stream != null) effects.stop(stream);
    }

    @Override
    public void stopAllSounds() {
        for (int stream : streams.values()) effects.stop(stream);
        streams.clear();
        stopMusic();
    }

    @Override
    public void pauseAllSounds() {
        effects.autoPause();
        if (music != null) music.pause();
    }

    @Override
    public void resumeAllSounds() {
        effects.autoResume();
        if (music != null) music.start();
    }

    @Override
    public boolean openUrl(String url) {
        activity.runOnUiThread(() -> activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url))));
        return true;
    }

    @Override
    public void quit() {
        activity.runOnUiThread(activity::finish);
    }
}
