package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;

// Stand-in: the package's assets, a folder of files.
public final class AssetManager {
    private final File root;

    public AssetManager(File root) {
        this.root = root.getAbsoluteFile();
    }

    private File file(String fileName) throws FileNotFoundException {
        File f = new File(root, fileName);
        try {
            if (f.isFile() && f.getCanonicalPath().startsWith(root.getCanonicalPath() + File.separator)) return f;
        } catch (IOException unreadable) {
            // as missing
        }
        throw new FileNotFoundException(fileName);
    }

    public InputStream open(String fileName) throws IOException {
        return new FileInputStream(file(fileName));
    }

    public AssetFileDescriptor openFd(String fileName) throws IOException {
        return new AssetFileDescriptor(file(fileName));
    }

    // The names in the folder `path` ("" for the top), sorted.
    public String[] list(String path) throws IOException {
        String[] names = (path.isEmpty() ? root : new File(root, path)).list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }
}
