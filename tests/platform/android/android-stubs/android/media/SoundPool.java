package android.media;

import android.content.res.AssetFileDescriptor;

// Compile-time stand-in: only what the app's Java side uses.
public class SoundPool {
    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { return this; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public SoundPool build() { return new SoundPool(); }
    }
    public int load(AssetFileDescriptor afd, int priority) { return 0; }
    public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        return 0;
    }
    public final void stop(int streamID) {}
    public final void autoPause() {}
    public final void autoResume() {}
    public final void release() {}
}
