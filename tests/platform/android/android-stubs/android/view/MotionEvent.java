package android.view;

// Stand-in: one touch event, with every pointer down at its time; the action
// carries the index of the pointer that went down or up.
public final class MotionEvent {
    public static final int ACTION_MASK = 0xff;
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;
    public static final int ACTION_POINTER_INDEX_MASK = 0xff00;
    public static final int ACTION_POINTER_INDEX_SHIFT = 8;

    public static final class PointerCoords {
        public float x;
        public float y;
    }

    private final long downTime;
    private final long eventTime;
    private final int action;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;
    private boolean recycled = false;

    private MotionEvent(long downTime, long eventTime, int action, int[] ids, float[] xs, float[] ys) {
        this.downTime = downTime;
        this.eventTime = eventTime;
        this.action = action;
        this.ids = ids;
        this.xs = xs;
        this.ys = ys;
    }

    public static MotionEvent obtain(long downTime, long eventTime, int action, int pointerCount, int[] pointerIds,
                                     PointerCoords[] pointerCoords, int metaState, float xPrecision,
                                     float yPrecision, int deviceId, int edgeFlags, int source, int flags) {
        if (pointerCount < 1) throw new IllegalArgumentException("pointerCount must be at least 1");
        int[] ids = new int[pointerCount];
        float[] xs = new float[pointerCount], ys = new float[pointerCount];
        for (int i = 0; i < pointerCount; i++) {
            ids[i] = pointerIds[i];
            xs[i] = pointerCoords[i].x;
            ys[i] = pointerCoords[i].y;
        }
        return new MotionEvent(downTime, eventTime, action, ids, xs, ys);
    }

    public static MotionEvent obtain(long downTime, long eventTime, int action, float x, float y, int metaState) {
        return new MotionEvent(downTime, eventTime, action, new int[] {0}, new float[] {x}, new float[] {y});
    }

    private void live() {
        if (recycled) throw new IllegalStateException("MotionEvent used after recycle()");
    }

    private int index(int pointerIndex) {
        live();
        if (pointerIndex < 0 || pointerIndex >= ids.length) {
            throw new IllegalArgumentException("pointerIndex out of range");
        }
        return pointerIndex;
    }

    public final int getAction() {
        live();
        return action;
    }

    public final int getActionMasked() {
        live();
        return action & ACTION_MASK;
    }

    public final int getActionIndex() {
        live();
        return (action & ACTION_POINTER_INDEX_MASK) >> ACTION_POINTER_INDEX_SHIFT;
    }

    public final int getPointerCount() {
        live();
        return ids.length;
    }

    public final int getPointerId(int pointerIndex) {
        return ids[index(pointerIndex)];
    }

    public final float getX(int pointerIndex) {
        return xs[index(pointerIndex)];
    }

    public final float getY(int pointerIndex) {
        return ys[index(pointerIndex)];
    }

    public final float getX() {
        return getX(0);
    }

    public final float getY() {
        return getY(0);
    }

    public final long getDownTime() {
        live();
        return downTime;
    }

    public final long getEventTime() {
        live();
        return eventTime;
    }

    // The event goes back to the pool: reading it afterwards is a fault.
    public final void recycle() {
        live();
        recycled = true;
    }
}
