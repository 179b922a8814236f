package org.quillmoor.test;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.HashSet;
import java.util.Set;
import org.quillmoor.game.GameGlue;

// Loads the app library itself, as the activity does: calls both ad
// callbacks (the caller checks their log lines), then launches the game on
// an offscreen GL context and checks that it draws the splash.
// Arguments: the activity's class name, the assets folder, a writable folder.
public final class AppLibraryTest {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("quillmoor");
        Class<?> activity = Class.forName(args[0]);
        activity.getMethod("NativeonAdLoaded").invoke(null);
        activity.getMethod("NativeononAdFailedToLoad").invoke(null);
        System.out.println("app library loaded and called back");

        System.loadLibrary("quillmoor_egl_test");
        TestHost host = new TestHost(Paths.get(args[1]).toAbsolutePath().normalize());
        GameGlue.setHost(host);
        Path writable = Paths.get(args[2]);
        Files.createDirectories(writable);
        Phone phone = new Phone(450, 800, writable.toString(), true);
        phone.surface();
        phone.frames(30);
        byte[] pixels = phone.pixels();
        Set<Integer> colours = new HashSet<>();
        for (int i = 0; pixels != null && i < pixels.length; i += 4) {
            colours.add(((pixels[i] & 0xff) << 16) | ((pixels[i + 1] & 0xff) << 8) | (pixels[i + 2] & 0xff));
        }
        // The logo and the ads bar: far more than a cleared surface's one colour.
        if (colours.size() < 100) {
            System.err.println("FAILED: the app library's splash shows " + colours.size() + " colours");
            System.exit(1);
        }
        System.out.println("app library drew the splash: " + colours.size() + " colours");
    }
}
