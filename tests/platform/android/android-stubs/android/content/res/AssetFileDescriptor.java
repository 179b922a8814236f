package android.content.res;

import java.io.Closeable;
import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;

// Stand-in: an open asset file (the whole file; name is the stand-in's own).
public class AssetFileDescriptor implements Closeable {
    private final File file;
    private final FileInputStream stream;

    AssetFileDescriptor(File file) throws IOException {
        this.file = file;
        this.stream = new FileInputStream(file);
    }

    public FileDescriptor getFileDescriptor() throws IOException {
        return stream.getFD();
    }

    public long getStartOffset() {
        return 0;
    }

    public long getLength() {
        return file.length();
    }

    public String name() {
        return file.getName();
    }

    @Override
    public void close() throws IOException {
        stream.close();
    }
}
