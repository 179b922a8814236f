package android.util;

import java.util.ArrayList;
import java.util.List;

// Stand-in: the lines go to standard error, as logcat would show them, and
// are kept for the test (take, not Android's API).
public final class Log {
    private static final List<String> lines = new ArrayList<>();

    private Log() {}

    private static synchronized int print(char level, String tag, String msg) {
        String line = level + "/" + tag + ": " + msg;
        lines.add(line);
        System.err.println(line);
        return line.length();
    }

    public static int d(String tag, String msg) {
        return print('D', tag, msg);
    }

    public static int i(String tag, String msg) {
        return print('I', tag, msg);
    }

    public static int w(String tag, String msg) {
        return print('W', tag, msg);
    }

    public static int e(String tag, String msg) {
        return print('E', tag, msg);
    }

    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(lines);
        lines.clear();
        return taken;
    }
}
