package android.media;

import java.io.FileDescriptor;
import java.io.IOException;

// Stand-in: the states a player must pass through, as Android documents
// them (start before prepare throws).
public class MediaPlayer {
    private enum State { IDLE, INITIALIZED, PREPARED, STARTED, PAUSED, STOPPED, RELEASED }

    private State state = State.IDLE;

    private void require(String what, State... allowed) {
        for (State s : allowed) {
            if (s == state) return;
        }
        throw new IllegalStateException(what + " in state " + state);
    }

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {
        require("setDataSource", State.IDLE);
        if (fd == null || !fd.valid()) throw new IOException("invalid file descriptor");
        state = State.INITIALIZED;
    }

    public void setLooping(boolean looping) {
        if (state == State.RELEASED) throw new IllegalStateException("setLooping after release");
    }

    public void setVolume(float leftVolume, float rightVolume) {
        if (state == State.RELEASED) throw new IllegalStateException("setVolume after release");
    }

    public void prepare() throws IOException {
        require("prepare", State.INITIALIZED, State.STOPPED);
        state = State.PREPARED;
    }

    public void start() {
        require("start", State.PREPARED, State.STARTED, State.PAUSED);
        state = State.STARTED;
    }

    public void pause() {
        require("pause", State.STARTED, State.PAUSED);
        state = State.PAUSED;
    }

    public void stop() {
        require("stop", State.PREPARED, State.STARTED, State.PAUSED, State.STOPPED);
        state = State.STOPPED;
    }

    public void release() {
        state = State.RELEASED;
    }
}
