package android.content.res;

import java.io.IOException;
import java.io.InputStream;

// Compile-time stand-in: only what the app's Java side uses.
public final class AssetManager {
    public InputStream open(String fileName) throws IOException { throw new IOException(fileName); }
    public AssetFileDescriptor openFd(String fileName) throws IOException { throw new IOException(fileName); }
}
