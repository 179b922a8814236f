package org.quillmoor.test;

import android.app.Activity;
import android.content.res.Configuration;
import android.opengl.GLSurfaceView;
import android.os.Looper;
import android.view.MotionEvent;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.function.Supplier;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.quillmoor.game.AppActivity;

// The system's side of a phone for the app's own activity, on this thread
// (the UI thread): the lifecycle in its documented order, a window of
// WIDTH x HEIGHT pixels, display refreshes, fingers as MotionEvents, Back,
// and configuration changes as the manifest declares them handled.
final class PhoneSystem {
    static final int WIDTH = 450, HEIGHT = 800;

    private final Set<String> handledChanges = new HashSet<>();
    private final boolean backCallbacks;
    private final Map<Integer, float[]> fingers = new LinkedHashMap<>();
    AppActivity activity;
    long refreshes = 0;
    int launches = 0;

    PhoneSystem(Path manifest) throws IOException {
        String xml = Files.readString(manifest);
        Matcher changes = Pattern.compile("android:configChanges=\"([^\"]*)\"").matcher(xml);
        if (changes.find()) handledChanges.addAll(Arrays.asList(changes.group(1).split("\\|")));
        backCallbacks = xml.contains("android:enableOnBackInvokedCallback=\"true\"");
    }

    boolean handles(String change) {
        return handledChanges.contains(change);
    }

    void launch() {
        activity = new AppActivity();
        activity.performCreate(null);
        activity.performStart();
        activity.performResume(WIDTH, HEIGHT);
        launches++;
    }

    GLSurfaceView view() {
        return (GLSurfaceView) activity.contentView();
    }

    // Runs once, after the next refresh and before the UI thread's turn.
    Runnable beforeNextUi = null;

    // One display refresh, then the UI thread's turn.
    void frame() {
        refreshes++;
        GLSurfaceView.vsync();
        if (beforeNextUi != null) {
            beforeNextUi.run();
            beforeNextUi = null;
        }
        ui();
    }

    void frames(long n) {
        for (long i = 0; i < n; i++) frame();
    }

    // What was posted to the UI thread; a finishing activity goes away.
    void ui() {
        Looper.getMainLooper().runPending();
        if (activity != null && activity.isFinishing()) {
            end(activity);
            activity = null;
        }
    }

    private static void end(Activity a) {
        if (a.lifecycleState() == Activity.State.RESUMED) a.performPause();
        if (a.lifecycleState() == Activity.State.PAUSED) a.performStop();
        a.performDestroy();
    }

    void background() {
        activity.performPause();
        activity.performStop();
    }

    void foreground() {
        activity.performRestart();
        activity.performStart();
        activity.performResume(WIDTH, HEIGHT);
    }

    // A change the manifest names reaches the activity; any other recreates it.
    boolean configurationChange(String what) {
        if (handles(what)) {
            activity.performConfigurationChanged(new Configuration(what));
            return false;
        }
        activity.performPause();
        activity.performStop();
        android.os.Bundle saved = activity.performSaveInstanceState();
        activity.performDestroy();
        activity = new AppActivity();
        activity.performCreate(saved);
        activity.performStart();
        activity.performResume(WIDTH, HEIGHT);
        return true;
    }

    // A key pressed and let go, then a frame; whether the activity took it.
    boolean key(int keyCode, int metaState) {
        boolean taken = activity.performKey(keyCode, metaState);
        frame();
        return taken;
    }

    String back() {
        String path = activity.performBack(backCallbacks);
        frame();
        return path;
    }

    // A value read on the renderer's thread, between frames.
    <T> T onRenderer(Supplier<T> probe) {
        List<T> box = new ArrayList<>();
        view().queueEvent(() -> box.add(probe.get()));
        GLSurfaceView.waitForIdle();
        return box.get(0);
    }

    String scene() {
        return onRenderer(GameProbe::runningScene);
    }

    void settle() {
        for (int i = 0; i < 600 && !onRenderer(GameProbe::sceneSettled); i++) frame();
    }

    float[] pixel(float designX, float designY) {
        return onRenderer(() -> GameProbe.designToFrame(designX, designY));
    }

    // --- Fingers: each change of one finger is one event naming every finger down, then a refresh.
    private void touch(int action, int index) {
        int count = fingers.size();
        int[] ids = new int[count];
        MotionEvent.PointerCoords[] coords = new MotionEvent.PointerCoords[count];
        int i = 0;
        for (Map.Entry<Integer, float[]> finger : fingers.entrySet()) {
            ids[i] = finger.getKey();
            coords[i] = new MotionEvent.PointerCoords();
            coords[i].x = finger.getValue()[0];
            coords[i].y = finger.getValue()[1];
            i++;
        }
        long now = android.os.SystemClock.uptimeMillis();
        MotionEvent event = MotionEvent.obtain(now, now, action | (index << MotionEvent.ACTION_POINTER_INDEX_SHIFT),
                                               count, ids, coords, 0, 1, 1, 0, 0, 0, 0);
        view().dispatchTouchEvent(event);
        event.recycle();
        frame();
    }

    private int indexOf(int id) {
        int i = 0;
        for (int key : fingers.keySet()) {
            if (key == id) return i;
            i++;
        }
        throw new IllegalArgumentException("finger " + id + " is not down");
    }

    void down(int id, float designX, float designY) {
        fingers.put(id, pixel(designX, designY));
        touch(fingers.size() == 1 ? MotionEvent.ACTION_DOWN : MotionEvent.ACTION_POINTER_DOWN, indexOf(id));
    }

    void move(int id, float designX, float designY) {
        fingers.put(id, pixel(designX, designY));
        touch(MotionEvent.ACTION_MOVE, 0);
    }

    void up(int id) {
        int index = indexOf(id);
        touch(fingers.size() == 1 ? MotionEvent.ACTION_UP : MotionEvent.ACTION_POINTER_UP, index);
        fingers.remove(id);
    }

    void cancel() {
        touch(MotionEvent.ACTION_CANCEL, 0);
        fingers.clear();
    }

    void tap(float x, float y) {
        down(0, x, y);
        up(0);
    }

    void drag(float x1, float y1, float x2, float y2) {
        down(0, x1, y1);
        for (int i = 1; i <= 10; i++) move(0, x1 + (x2 - x1) * i / 10f, y1 + (y2 - y1) * i / 10f);
        up(0);
    }
}
