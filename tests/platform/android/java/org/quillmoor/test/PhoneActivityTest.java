package org.quillmoor.test;

import android.content.Context;
import android.content.Intent;
import android.media.SoundPool;
import android.opengl.GLSurfaceView;
import android.os.Looper;
import android.util.Log;
import android.view.KeyEvent;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import org.quillmoor.game.AppActivity;

// The app's own activity on a phone of stand-ins, driven from the system's
// side down: launch, splash, main menu, Easy 1 solved by fingers, the result
// popup, Back, the background with the context lost, configuration changes,
// quit, and a relaunch in the same process.
// Arguments: ASSETS WRITABLE MANIFEST SCENARIO
//   flow          the whole run above (API 34)
//   back-api32    Back below API 33 reaches onBackPressed
public final class PhoneActivityTest {
    private static int failures = 0;
    private static final List<Throwable> uncaught = Collections.synchronizedList(new ArrayList<>());
    private static PhoneSystem phone;
    private static Path writable;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    // The renderer thread's context, with the frame's pixels read when asked.
    private static final class TestEgl implements GLSurfaceView.Egl {
        volatile boolean capture = false;
        volatile byte[] pixels = null;
        int contexts = 0;

        @Override
        public boolean create(int width, int height) {
            contexts++;
            return GlContext.create(width, height);
        }

        @Override
        public void destroy() {
            GlContext.destroy();
        }

        @Override
        public void swapped() {
            if (!capture) return;
            pixels = GlContext.readPixels(PhoneSystem.WIDTH, PhoneSystem.HEIGHT);
            capture = false;
        }
    }

    private static final TestEgl egl = new TestEgl();

    private static byte[] pixels() {
        egl.capture = true;
        phone.frame();
        return egl.pixels;
    }

    private static boolean expectScene(String scene) {
        phone.settle();
        String running = phone.scene();
        check(running.equals(scene), "expected scene " + scene + ", running " + running);
        return running.equals(scene);
    }

    private static void waitSeconds(double seconds) {
        phone.frames(Math.round(seconds * 60));
    }

    private static String layout(String dump) {
        return dump.replaceAll(" opacity=[0-9]+", "");
    }

    private static String dump() {
        return phone.onRenderer(GameProbe::dump);
    }

    private static List<String> logged(String part) {
        List<String> found = new ArrayList<>();
        for (String line : Log.take()) {
            if (line.contains(part)) found.add(line);
        }
        return found;
    }

    private static List<String> playedWithin(int refreshes) {
        List<String> played = new ArrayList<>();
        for (int i = 0; i < refreshes && played.isEmpty(); i++) {
            phone.frame();
            played.addAll(SoundPool.takePlayed());
        }
        return played;
    }

    // Launch with SoundPool's loads still running, to the main menu.
    private static void launch() {
        SoundPool.holdLoads(true);
        phone.launch();
        phone.frame();
        check(phone.scene().equals("AppCompanyScene"), "the first frame shows the splash: " + phone.scene());
        long start = phone.refreshes;
        while (!phone.scene().equals("AppMainMenuScene") && phone.refreshes < 600) phone.frame();
        System.out.println("splash hands over to the main menu after " + (phone.refreshes - start + 1) + " refreshes");
        expectScene("AppMainMenuScene");
    }

    // From the level pages of the easy pack into its first level.
    private static void playLevelOne() {
        phone.tap(53.333f, 477.867f);
        expectScene("AppGameScenePre");
        phone.frames(2);
        expectScene("AppGameScene");
        waitSeconds(4);
    }

    private static void openEasyOne() {
        phone.tap(160, 308.889f);
        expectScene("AppLevelScene");
        phone.tap(120, 438.889f);
        expectScene("AppLevelSubScene");
        playLevelOne();
    }

    private static void solveEasyOne() {
        // An interstitial is ready: the loading scene counts this level.
        AppActivity.NativeonAdLoaded();
        openEasyOne();
        check(phone.onRenderer(GameProbe::playCount) == 1, "the loading scene counted one level");
        // Finger 0 takes the first piece of the tray: its sound waits for the
        // sample and plays when the load completes.
        SoundPool.takePlayed();
        phone.down(0, 13.333f, 495.556f);
        check(SoundPool.takePlayed().isEmpty(), "nothing plays before its sample has loaded");
        SoundPool.holdLoads(false);
        SoundPool.waitForLoads();
        phone.ui();
        List<String> first = SoundPool.takePlayed();
        System.out.println("first sound, played once its sample loaded: " + first);
        check(first.equals(List.of("sound_take.ogg")), "the first sound plays when its load completes");
        // Finger 1 goes down on the second piece, moves, lifts: it does
        // nothing while finger 0 holds a piece.
        String held = layout(dump());
        phone.down(1, 93.333f, 495.556f);
        phone.move(1, 200, 300);
        phone.move(1, 120, 335.556f);
        phone.up(1);
        check(layout(dump()).equals(held), "a second finger does nothing while the first holds a piece");
        phone.up(0);
        SoundPool.takePlayed();
        phone.drag(13.333f, 495.556f, 120.000f, 335.556f);
        phone.drag(93.333f, 495.556f, 93.333f, 335.556f);
        phone.drag(146.667f, 495.556f, 146.667f, 308.889f);
        phone.drag(13.333f, 468.889f, 200.000f, 335.556f);
        waitSeconds(3);
        List<String> played = SoundPool.takePlayed();
        System.out.println("sounds of the last drags and the end of the level: " + played);
        check(played.contains("sound_victory2.ogg"), "the banner's sound_victory2, never preloaded, plays");
        check(dump().contains("AppGameResultPopup"), "the result popup shows");
        // Back while the popup shows: the popup stays, the level stays.
        check(phone.back().equals("callback"), "API 34 takes Back through OnBackInvokedCallback");
        phone.frames(30);
        check(phone.scene().equals("AppGameScene") && dump().contains("AppGameResultPopup"),
              "Back leaves the result popup as it is");
        phone.tap(90, 254.444f); // Go-menu
        expectScene("AppLevelSubScene");
    }

    // Away and back twice: the context kept, then lost (a phone that cannot
    // keep it). Either way the same pixels afterwards.
    private static void background() {
        for (boolean keeps : new boolean[] {true, false}) {
            byte[] before = pixels();
            int contexts = egl.contexts;
            GLSurfaceView.setPhoneKeepsContext(keeps);
            phone.background();
            phone.frames(60);
            phone.foreground();
            GLSurfaceView.setPhoneKeepsContext(true);
            phone.frames(5);
            byte[] after = pixels();
            String how = keeps ? "kept" : "lost";
            check(egl.contexts == contexts + (keeps ? 0 : 1), "the context " + how + " over the background");
            check(before != null && Arrays.equals(before, after),
                  "the frame after the context was " + how + " shows the same pixels");
            check(phone.scene().equals("AppLevelSubScene"), "the level pages again: " + phone.scene());
        }
    }

    private static void configurationChanges() {
        for (String handled : new String[] {"uiMode", "screenLayout", "smallestScreenSize", "density", "keyboard",
                                            "navigation", "orientation", "screenSize", "keyboardHidden"}) {
            check(phone.handles(handled), "the manifest handles " + handled + " changes itself");
        }
        AppActivity before = phone.activity;
        check(!phone.configurationChange("uiMode"), "dark mode does not recreate the activity");
        check(phone.activity == before, "the same activity after dark mode");
        phone.frames(5);
        byte[] shown = pixels();
        // A locale change still recreates it, while SoundPool's loads are slow:
        // a sound asked for too long before its sample is there is dropped.
        SoundPool.holdLoads(true);
        check(phone.configurationChange("locale"), "a locale change recreates the activity");
        phone.frames(5);
        check(phone.scene().equals("AppLevelSubScene"), "the recreated activity goes on where it was: "
                                                            + phone.scene());
        check(Arrays.equals(shown, pixels()), "and shows the same");
        // Into play again: the sound of a piece taken waits a second for its
        // sample and is dropped; the next sound, loaded by then, plays.
        Log.take();
        playLevelOne();
        SoundPool.takePlayed();
        phone.down(0, 13.333f, 495.556f);
        phone.frames(60);
        SoundPool.holdLoads(false);
        SoundPool.waitForLoads();
        phone.ui();
        check(SoundPool.takePlayed().isEmpty(), "a sound whose sample came a second late is not played");
        check(logged("was not loaded in time").size() == 1, "the late sound is logged once");
        phone.move(0, 120, 335.556f);
        phone.up(0);
        check(!playedWithin(2).isEmpty(), "the recreated activity's samples play at once");
        phone.tap(280, 538.889f); // pause
        waitSeconds(0.5);
        phone.tap(90, 254.444f); // Go-menu
        expectScene("AppLevelSubScene");
    }

    private static void links() {
        Context.takeStartedActivities();
        Log.take();
        phone.activity.getPackageManager().setLinkHandler("https", true);
        phone.tap(230, 568.889f - 410);
        List<Intent> started = Context.takeStartedActivities();
        check(started.size() == 1 && started.get(0).getData().toString().startsWith("https://"),
              "the store button opens the store page: " + started);
        phone.activity.getPackageManager().setLinkHandler("https", false);
        phone.tap(230, 568.889f - 410);
        check(Context.takeStartedActivities().isEmpty(), "no browser, nothing started");
        check(logged("no app on this phone opens").size() == 1, "one line says no app opens the link");
        // The browser goes away between the question and the start on the UI thread.
        phone.activity.getPackageManager().setLinkHandler("https", true);
        phone.down(0, 230, 568.889f - 410);
        phone.beforeNextUi = () -> phone.activity.getPackageManager().setLinkHandler("https", false);
        phone.up(0);
        check(Context.takeStartedActivities().isEmpty() && logged("no app on this phone opens").size() == 1,
              "a browser gone before the start: ActivityNotFoundException caught, one line");
    }

    // The phone's keys reach the game, from the level pages: the D-pad moves
    // the focus, the gamepad's B is Back, Enter presses the focused button;
    // the volume keys stay the system's.
    private static void keys() {
        check(phone.key(KeyEvent.KEYCODE_DPAD_DOWN, 0), "the activity takes the D-pad");
        check(phone.onRenderer(GameProbe::dump).contains("focus-ring"), "the first key shows the focus ring");
        phone.key(KeyEvent.KEYCODE_BUTTON_B, 0);
        expectScene("AppLevelScene");
        phone.key(KeyEvent.KEYCODE_DPAD_CENTER, 0); // on Easy, focused at once
        expectScene("AppLevelSubScene");
        check(!phone.key(KeyEvent.KEYCODE_VOLUME_UP, 0), "the volume keys stay the system's");
    }

    private static void quitAndRelaunch() throws Exception {
        keys();
        phone.back();
        expectScene("AppLevelScene");
        phone.back();
        expectScene("AppMainMenuScene");
        links();
        phone.back();
        for (int i = 0; i < 600 && phone.activity != null; i++) phone.frame();
        check(phone.activity == null, "Back on the main menu ends the activity");
        byte[] progress = Files.readAllBytes(writable.resolve("\\hisc.scr"));
        check(progress.length == 10016 && progress[12] == 0 && progress[13] == 1,
              "the progress file holds Easy 1 solved and Easy 2 open");
        // The same process, a new activity: a new launch from the splash.
        phone.launch();
        phone.frame();
        check(phone.scene().equals("AppCompanyScene"), "a relaunch starts at the splash: " + phone.scene());
        check(phone.onRenderer(GameProbe::playCount) == 0 && NativeProbe.adReady() == 0,
              "a relaunch counts loadings from 0 and knows of no interstitial");
        waitSeconds(2.5);
        expectScene("AppMainMenuScene");
    }

    private static void flow() throws Exception {
        launch();
        solveEasyOne();
        background();
        configurationChanges();
        quitAndRelaunch();
        // The ads bridge, called on the renderer's thread as native code
        // calls it, does its work on the UI thread.
        Log.take();
        List<String> onRenderer = phone.onRenderer(() -> {
            AppActivity.loadInterstitialAdJNI();
            AppActivity.showAdmobJNI();
            return Log.take();
        });
        phone.ui();
        check(onRenderer.isEmpty() && logged("ads: no ad service").size() == 2,
              "the ads calls hop from the renderer's thread to the UI thread");
    }

    private static void backBelowApi33() {
        launch();
        check(phone.back().equals("onBackPressed"), "API 32 takes Back through onBackPressed");
        for (int i = 0; i < 600 && phone.activity != null; i++) phone.frame();
        check(phone.activity == null, "Back on the main menu ends the activity");
    }

    public static void main(String[] args) throws Exception {
        Thread.setDefaultUncaughtExceptionHandler((thread, e) -> {
            uncaught.add(e);
            System.err.println("uncaught on " + thread.getName() + ":");
            e.printStackTrace();
        });
        if (args[3].equals("back-api32")) System.setProperty("quillmoor.sdk", "32");
        Looper.prepareMainLooper();
        System.loadLibrary("quillmoor_egl_test");
        GLSurfaceView.installEgl(egl);
        writable = Paths.get(args[1]).toAbsolutePath();
        Files.createDirectories(writable);
        for (File old : writable.toFile().listFiles()) old.delete();
        Context.install(new File(args[0]), writable.toFile(), 160);
        phone = new PhoneSystem(Paths.get(args[2]));
        switch (args[3]) {
            case "flow": flow(); break;
            case "back-api32": backBelowApi33(); break;
            default:
                System.err.println("unknown scenario " + args[3]);
                System.exit(2);
        }
        long refused = GameProbe.refusedCalls();
        System.out.println("JNI calls that arrived off the render thread: " + refused);
        check(refused == 0, "every native called on the render thread");
        check(uncaught.isEmpty(), "no Java exception on any thread (" + uncaught.size() + ")");
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.err.println("all checks passed: " + args[3] + " (" + phone.refreshes + " refreshes, " + phone.launches
                           + " launches)");
        System.exit(0);
    }
}
