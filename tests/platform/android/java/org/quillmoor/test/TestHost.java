package org.quillmoor.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.quillmoor.game.GameGlue;

// The phone's side as a test sees it: assets from a folder, every sound, URL
// and quit call recorded; sound calls can be made to throw.
final class TestHost implements GameGlue.Host {
    private final Path assets;
    final List<String> calls = new ArrayList<>();
    long assetBytesServed = 0;
    int assetReads = 0;
    int quits = 0;
    boolean failSound = false;
    // Assets the package does not have in this run.
    final Set<String> hidden = new HashSet<>();
    private int nextId = 1;

    TestHost(Path assets) {
        this.assets = assets;
    }

    private Path file(String name) {
        if (hidden.contains(name)) return null;
        Path path = assets.resolve(name).normalize();
        return path.startsWith(assets) && Files.isRegularFile(path) ? path : null;
    }

    @Override
    public byte[] assetBytes(String name) {
        Path path = file(name);
        if (path == null) return null;
        try {
            byte[] bytes = Files.readAllBytes(path);
            assetBytesServed += bytes.length;
            assetReads++;
            return bytes;
        } catch (IOException e) {
            return null;
        }
    }

    @Override
    public boolean assetExists(String name) {
        return file(name) != null;
    }

    private void sound(String call) {
        calls.add(call);
        if (failSound) throw new IllegalStateException(call + " refused");
    }

    @Override
    public void preloadSound(String name) {
        sound("preload " + name);
    }

    @Override
    public int playSound(String name, boolean loop, float volume) {
        sound("play " + name + (loop ? " loop" : "") + " " + volume);
        return file(name) == null ? -1 : nextId++;
    }

    @Override
    public void stopSound(int id) {
        sound("stop " + id);
    }

    @Override
    public void stopAllSounds() {
        sound("stop all");
    }

    @Override
    public void pauseAllSounds() {
        sound("pause all");
    }

    @Override
    public void resumeAllSounds() {
        sound("resume all");
    }

    @Override
    public boolean openUrl(String url) {
        calls.add("url " + url);
        return true;
    }

    @Override
    public void quit() {
        calls.add("quit");
        quits++;
    }

    List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
