package org.quillmoor.test;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.List;
import org.quillmoor.game.GameGlue;

// Plays the app as a phone's activity does, through the glue's entry points,
// with an offscreen OpenGL ES 2 context.
// Arguments: ASSETS WRITABLE SCENARIO [...]
//   script FILE...   plays runner scripts, prints their dumps
//   checks           launch, lifecycle, context loss, fingers, Back, failures
//   timing           prints how long the callbacks take (no checks)
public final class GameActivityTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static ScriptPlayer player;
    private static Phone phone;
    private static TestHost host;

    private static void play(String... lines) {
        if (!player.play(Arrays.asList(lines), "checks")) {
            throw new IllegalStateException(player.failure);
        }
    }

    // The easy pack's first level, opened from the main menu (design points
    // of tests/shell/routes/README.md).
    private static final String[] OPEN_EASY_ONE = {
        "tap 160 308.889", "expect-scene AppLevelScene", "tap 120 438.889", "expect-scene AppLevelSubScene",
        "tap 53.333 477.867", "expect-scene AppGameScenePre", "frames 2", "expect-scene AppGameScene", "wait 4"};

    private static void launchChecks() {
        host.hidden.add("company_logo.png");
        phone.surface();
        phone.frame();
        check(GameProbe.runningScene().equals("AppCompanyScene"), "the first frame shows the splash, not "
                                                                      + GameProbe.runningScene());
        long handOver = 0;
        while (!GameProbe.runningScene().equals("AppMainMenuScene") && phone.frames < 600) phone.frame();
        handOver = phone.frames;
        System.out.println("splash hands over to the main menu at frame " + handOver);
        check(handOver == 120, "hand-over at 2 s of game time (frame 120)");
        System.out.println("asset bytes read at start-up: " + host.assetBytesServed + " in " + host.assetReads
                           + " reads");
        host.hidden.clear();
        play("expect-scene AppMainMenuScene");
    }

    private static void pauseChecks() {
        play(OPEN_EASY_ONE);
        check(GameProbe.inGame() == 1, "in play");
        host.take();
        String before = GameProbe.dump();
        long frames = GameProbe.totalFrames();
        play("background");
        check(host.take().contains("pause all"), "the sound pauses with the app");
        check(GameProbe.backgroundPause() == 1, "mBackgroundPause is 1 in the background during play");
        phone.frames(30);
        check(GameProbe.totalFrames() == frames, "no frame steps in the background");
        check(GameProbe.dump().equals(before), "nothing moves in the background");
        play("foreground");
        check(host.take().contains("resume all"), "the sound resumes with the app");
        check(GameProbe.backgroundPause() == 0, "mBackgroundPause is 0 again");
        check(GameProbe.totalFrames() == frames + 1, "the frame loop runs again from where it stopped");
    }

    // Natives called from a second thread while this one (the renderer's)
    // runs the game: each is refused and nothing changes, while the frames go
    // on here at the same time.
    private static void secondThreadChecks() throws InterruptedException {
        String before = layout(GameProbe.dump());
        long refusedBefore = GameProbe.refusedCalls();
        final int rounds = 200;
        final boolean[] backTaken = {true};
        final float[] piece = GameProbe.designToFrame(13.333f, 495.556f);
        Thread intruder = new Thread(() -> {
            for (int i = 0; i < rounds; i++) {
                GameGlue.nativeTouchBegan(0, piece[0], piece[1]);
                GameGlue.nativeTouchesMoved(new int[] {0}, new float[] {200}, new float[] {300});
                GameGlue.nativeTouchEnded(0, 200, 300);
                GameGlue.nativeDrawFrame(Math.round((phone.frames + i) * 1e9 / 60.0));
                backTaken[0] &= GameGlue.nativeBack();
            }
        }, "intruder");
        intruder.start();
        while (intruder.isAlive()) phone.frame();
        intruder.join();
        phone.frames(5);
        check(GameProbe.refusedCalls() - refusedBefore == 5L * rounds,
              "every call of the second thread refused (" + (GameProbe.refusedCalls() - refusedBefore) + ")");
        check(backTaken[0], "a refused Back does not end the activity");
        check(GameProbe.runningScene().equals("AppGameScene"), "still in play: " + GameProbe.runningScene());
        check(layout(GameProbe.dump()).equals(before), "the second thread's touches moved nothing");
    }

    private static void contextChecks() {
        phone.frame();
        byte[] before = phone.pixels();
        play("lose-context");
        phone.frame();
        check(GameProbe.runningScene().equals("AppGameScene"), "a new surface keeps the level: "
                                                                    + GameProbe.runningScene());
        byte[] after = phone.pixels();
        check(before != null && after != null && Arrays.equals(before, after),
              "the frame after a new context shows the same pixels");
    }

    // A dump without what pulses with time (the tray's glow), so that two
    // dumps some frames apart compare where things are.
    private static String layout(String dump) {
        return dump.replaceAll(" opacity=[0-9]+", "");
    }

    private static void fingerChecks() {
        // Finger 0 holds the first piece of the tray; finger 1 tries the second.
        String[] pieces = {"13.333 495.556", "93.333 495.556"};
        play("touch down " + pieces[0] + " 0");
        String held = layout(GameProbe.dump());
        play("touch down " + pieces[1] + " 1", "touch move 200 300 1", "touch move 120 335.556 1",
             "touch up 120 335.556 1");
        check(layout(GameProbe.dump()).equals(held), "a second finger does nothing while the first holds a piece");
        play("touch up " + pieces[0] + " 0");
        // The level solved by the solver's drags (quillmoor-levels script), the
        // last one cancelled instead of lifted: it ends like a lift.
        play("drag 13.333 495.556 120.000 335.556", "drag 93.333 495.556 93.333 335.556",
             "drag 146.667 495.556 146.667 308.889", "touch down 13.333 468.889 0", "touch move 80 400 0",
             "touch move 200 335.556 0", "touch cancel 200 335.556 0", "frames 20");
        // Away in the middle of the end effect: it stands still, and goes on
        // from there afterwards.
        String burst = GameProbe.dump();
        play("background", "frames 60");
        check(GameProbe.dump().equals(burst), "the end effect stands still in the background");
        check(!burst.contains("AppGameResultPopup"), "no result popup yet");
        play("foreground", "wait 3");
        check(GameProbe.runningScene().equals("AppGameScene"), "still in play");
        check(GameProbe.dump().contains("AppGameResultPopup"), "the cancelled last drag solved the level");
    }

    private static void failureChecks() throws ReflectiveOperationException {
        // An interstitial is ready: the loading scene counts this level.
        Class.forName("org.quillmoor.game.AppActivity").getMethod("NativeonAdLoaded").invoke(null);
        // Next, with every sound call throwing.
        host.failSound = true;
        play("tap 230 254.444", "expect-scene AppGameScenePre", "frames 2", "expect-scene AppGameScene");
        host.failSound = false;
        check(!host.take().isEmpty(), "sounds were asked for while they failed");
        play("tap 280 538.889", "wait 0.5", "tap 90 254.444", "expect-scene AppLevelSubScene", "key back",
             "expect-scene AppLevelScene", "key back", "expect-scene AppMainMenuScene");
    }

    private static void backChecks() {
        check(GameProbe.playCount() == 1 && NativeProbe.adReady() == 1, "a level counted with an interstitial ready");
        check(GameGlue.nativeBack(), "the main menu takes the Back key");
        play("expect-ended");
        phone.frames(5);
        check(host.quits == 1, "Back on the main menu ends the activity once (quit called " + host.quits + " times)");
        check(!GameGlue.nativeBack(), "no game takes Back after the end");
        // The activity started again in the same process: a new launch.
        phone.loseContext();
        phone.frame();
        check(GameProbe.runningScene().equals("AppCompanyScene"), "a new activity launches the game afresh, not "
                                                                      + GameProbe.runningScene());
        check(GameProbe.playCount() == 0 && NativeProbe.adReady() == 0 && NativeProbe.adLoaded() == 0,
              "a new launch counts from 0 and knows of no interstitial");
        play("wait 2", "expect-scene AppMainMenuScene");
    }

    // Figures, not checks (run by hand on an optimised build): the time of a
    // renderer callback from Java's side, entry to return, mid-drag and over
    // the end of a level, and of a call that returns at once.
    private static void timing() {
        long start = System.nanoTime();
        for (int i = 0; i < 100000; i++) GameGlue.nativeTouchBegan(0, 1, 1); // before the launch: ignored
        System.out.printf("empty JNI call: %.0f ns%n", (System.nanoTime() - start) / 100000.0);
        launchChecks();
        play(OPEN_EASY_ONE);
        play("touch down 13.333 468.889 0", "frames 30");
        float[] from = GameProbe.designToFrame(13.333f, 468.889f), to = GameProbe.designToFrame(200, 335.556f);
        long total = 0;
        int n = 1200;
        for (int i = 0; i < n; i++) {
            float t = (i % 40) / 40f;
            long begin = System.nanoTime();
            GameGlue.nativeTouchesMoved(new int[] {0}, new float[] {from[0] + (to[0] - from[0]) * t},
                                        new float[] {from[1] + (to[1] - from[1]) * t});
            phone.frame();
            total += System.nanoTime() - begin;
        }
        System.out.printf("callback mid-drag (touch move + frame): %.1f us%n", total / 1000.0 / n);
        play("touch up 13.333 468.889 0", "drag 13.333 495.556 120.000 335.556", "drag 93.333 495.556 93.333 335.556",
             "drag 146.667 495.556 146.667 308.889", "drag 13.333 468.889 200.000 335.556");
        long worst = 0;
        int worstAt = 0;
        for (int i = 1; i <= 240; i++) {
            long begin = System.nanoTime();
            int reads = host.assetReads;
            phone.frame();
            long took = System.nanoTime() - begin;
            if (took > 20_000_000) {
                System.out.printf("  frame %d: %.1f ms, %d assets read%n", i, took / 1e6, host.assetReads - reads);
            }
            if (took > worst) {
                worst = took;
                worstAt = i;
            }
        }
        System.out.printf("heaviest callback of the 240 after Easy 1's last drag: %.1f us (frame %d, scene %s)%n",
                          worst / 1000.0, worstAt, GameProbe.runningScene());
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quillmoor_egl_test");
        System.loadLibrary("quillmoor_jni_test");
        host = new TestHost(Paths.get(args[0]).toAbsolutePath().normalize());
        GameGlue.setHost(host);
        Path writable = Paths.get(args[1]);
        Files.createDirectories(writable);
        phone = new Phone(450, 800, writable.toString(), true);
        StringBuilder out = new StringBuilder();
        player = new ScriptPlayer(phone, host, out);
        switch (args[2]) {
            case "script": {
                // Pictures the script runner took of the same script, if any.
                String shots = System.getProperty("quillmoor.screenshots");
                FrameMatch frames = shots == null ? null : new FrameMatch(new java.io.File(shots));
                player.screens = frames;
                phone.surface();
                List<String> scripts = Arrays.asList(args).subList(3, args.length);
                for (String script : scripts) {
                    if (!player.play(Paths.get(script))) {
                        System.err.println(player.failure);
                        System.exit(1);
                    }
                }
                System.out.print(out);
                if (frames != null) System.err.println("screens matching the software painter's: " + frames.compared);
                System.err.println("scripts played through JNI: " + phone.frames + " frames");
                break;
            }
            case "timing": timing(); break;
            case "checks":
                launchChecks();
                pauseChecks();
                secondThreadChecks();
                contextChecks();
                fingerChecks();
                failureChecks();
                backChecks();
                break;
            default:
                System.err.println("unknown scenario " + args[2]);
                System.exit(2);
        }
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.err.println("all checks passed: " + args[2]);
    }
}
