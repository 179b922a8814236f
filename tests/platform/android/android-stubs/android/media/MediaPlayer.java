package android.media;

import java.io.FileDescriptor;
import java.io.IOException;

// Compile-time stand-in: only what the app's Java side uses.
public class MediaPlayer {
    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {}
    public void setLooping(boolean looping) {}
    public void setVolume(float leftVolume, float rightVolume) {}
    public void prepare() throws IOException {}
    public void start() {}
    public void pause() {}
    public void stop() {}
    public void release() {}
}
