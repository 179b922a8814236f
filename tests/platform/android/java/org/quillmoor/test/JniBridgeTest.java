package org.quillmoor.test;

import java.lang.reflect.Method;
import java.util.List;

// Drives the native ads bridge inside a real JVM.
// Arguments: the activity's binary class name, then the scenario:
//   full   - the activity has every method;
//   bare   - it declares only the two native callbacks;
//   absent - there is no activity class at all.
public final class JniBridgeTest {
    private static final String[] BRIDGE = {
        "showAdmobJNI", "hideAdmobJNI", "loadInterstitialAdJNI", "fireInterstitialAdJNI"};

    private static int failures = 0;
    private static String activityName;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static void checkFlags(int ready, int loaded, String when) {
        check(NativeProbe.adReady() == ready && NativeProbe.adLoaded() == loaded,
              when + ": expected ready " + ready + " loaded " + loaded + ", got ready "
                  + NativeProbe.adReady() + " loaded " + NativeProbe.adLoaded());
    }

    private static Class<?> activity() throws Exception {
        return Class.forName(activityName);
    }

    private static void callback(String name) throws Exception {
        activity().getMethod(name).invoke(null);
    }

    private static void callbackOnThread(String name) throws Exception {
        Throwable[] thrown = {null};
        Thread thread = new Thread(() -> {
            try {
                callback(name);
            } catch (Throwable t) {
                thrown[0] = t;
            }
        }, "ad-callback");
        thread.start();
        thread.join();
        check(thrown[0] == null, name + " on a second thread threw " + thrown[0]);
    }

    @SuppressWarnings("unchecked")
    private static List<String> takeCalls() throws Exception {
        Method take = activity().getMethod("takeCalls");
        return (List<String>) take.invoke(null);
    }

    // Calls every bridge function each way, passing each result to `after`.
    private interface BridgeCheck {
        void after(String name, String how) throws Exception;
    }

    private static void callEveryBridge(BridgeCheck after) throws Exception {
        for (int i = 0; i < BRIDGE.length; i++) {
            boolean clean = false;
            try {
                clean = NativeProbe.callBridge(i);
            } catch (Throwable t) {
                check(false, BRIDGE[i] + " let " + t + " through");
            }
            check(clean, BRIDGE[i] + " left an exception pending");
            after.after(BRIDGE[i], "from the Java main thread");

            int threadsBefore = Thread.activeCount();
            check(NativeProbe.callBridgeOnNativeThread(i),
                  BRIDGE[i] + " on a native thread: already attached, or exception left pending");
            check(Thread.activeCount() == threadsBefore,
                  BRIDGE[i] + " on a native thread: the thread stayed attached");
            after.after(BRIDGE[i], "from a native thread");

            final int which = i;
            boolean[] threadClean = {false};
            Thread thread = new Thread(() -> threadClean[0] = NativeProbe.callBridge(which), "bridge");
            thread.start();
            thread.join();
            check(threadClean[0], BRIDGE[i] + " on a second Java thread left an exception pending");
            after.after(BRIDGE[i], "from a second Java thread");
        }
    }

    private static void checkAdFlags(boolean onSecondThread) throws Exception {
        String where = onSecondThread ? " (second thread)" : "";
        checkFlags(0, 0, "before any callback" + where);
        if (onSecondThread) callbackOnThread("NativeonAdLoaded"); else callback("NativeonAdLoaded");
        checkFlags(1, 1, "after a load" + where);
        if (onSecondThread) callbackOnThread("NativeononAdFailedToLoad"); else callback("NativeononAdFailedToLoad");
        checkFlags(0, 0, "after a failed load" + where);
    }

    private static void checkInterstitialShown() throws Exception {
        callback("NativeonAdLoaded");
        NativeProbe.markInterstitialShown();
        checkFlags(0, 1, "after the interstitial was shown");
        callback("NativeonAdLoaded");
        checkFlags(1, 1, "after the next load");
        NativeProbe.markInterstitialShown();
        callback("NativeononAdFailedToLoad");
        checkFlags(0, 0, "after a failure following a shown interstitial");
    }

    private static void checkLookups(boolean activityHasMethods) {
        String path = activityName.replace('.', '/');
        Object[][] cases = {
            {path, "showAdmobJNI", "()V", activityHasMethods ? 1 : 0},
            {path, "fireInterstitialAdJNI", "()V", activityHasMethods ? 1 : 0},
            {path, "noSuchMethod", "()V", 0},
            {path, "showAdmobJNI", "(I)V", 0},
            {path, "takeCalls", "()V", 0},
            {path + "Missing", "showAdmobJNI", "()V", 0},
            {"org/quillmoor/nowhere/Nothing", "main", "([Ljava/lang/String;)V", 0},
        };
        for (Object[] c : cases) {
            int got = NativeProbe.lookup((String) c[0], (String) c[1], (String) c[2]);
            check(got == (Integer) c[3],
                  "lookup " + c[0] + "." + c[1] + c[2] + ": expected " + c[3] + ", got " + got);
        }
    }

    private static void full() throws Exception {
        checkAdFlags(false);
        checkAdFlags(true);
        checkInterstitialShown();
        checkLookups(true);

        takeCalls();
        callEveryBridge((name, how) -> {
            List<String> calls = takeCalls();
            check(calls.equals(List.of(name)), name + " " + how + ": Java recorded " + calls);
        });

        // An exception thrown by the activity must not leak back into the game.
        activity().getMethod("setThrowOnCall", boolean.class).invoke(null, true);
        callEveryBridge((name, how) -> {
            List<String> calls = takeCalls();
            check(calls.equals(List.of(name)), name + " " + how + " (throwing): Java recorded " + calls);
        });
        activity().getMethod("setThrowOnCall", boolean.class).invoke(null, false);

        check(NativeProbe.startApplication(), "no delegate after the start-up entry point");
        check(NativeProbe.startApplication(), "no delegate after starting again");
    }

    private static void bare() throws Exception {
        checkLookups(false);
        callEveryBridge((name, how) -> {});
        checkAdFlags(false);
    }

    private static void absent() throws Exception {
        boolean found = true;
        try {
            activity();
        } catch (ClassNotFoundException expected) {
            found = false;
        }
        check(!found, "the activity class should be absent in this run");
        checkLookups(false);
        callEveryBridge((name, how) -> {});
        checkFlags(0, 0, "without an activity");
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: JniBridgeTest <activity class> full|bare|absent");
            System.exit(2);
        }
        System.loadLibrary("quillmoor_jni_test");
        activityName = args[0];
        switch (args[1]) {
            case "full": full(); break;
            case "bare": bare(); break;
            case "absent": absent(); break;
            default:
                System.err.println("unknown scenario: " + args[1]);
                System.exit(2);
        }
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed: " + args[1]);
    }
}
