package android.content.res;

import java.io.Closeable;
import java.io.FileDescriptor;

// Compile-time stand-in: only what the app's Java side uses.
public class AssetFileDescriptor implements Closeable {
    public FileDescriptor getFileDescriptor() { return null; }
    public long getStartOffset() { return 0; }
    public long getLength() { return 0; }
    @Override
    public void close() {}
}
