package android.view;

// Stand-in: one key going down or up, with the codes the app uses and the
// system keys' rule of the real class (Back, volume and the like are the
// system's).
public class KeyEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_DPAD_UP = 19;
    public static final int KEYCODE_DPAD_DOWN = 20;
    public static final int KEYCODE_DPAD_LEFT = 21;
    public static final int KEYCODE_DPAD_RIGHT = 22;
    public static final int KEYCODE_DPAD_CENTER = 23;
    public static final int KEYCODE_VOLUME_UP = 24;
    public static final int KEYCODE_VOLUME_DOWN = 25;
    public static final int KEYCODE_Z = 54;
    public static final int KEYCODE_TAB = 61;
    public static final int KEYCODE_ENTER = 66;
    public static final int KEYCODE_BUTTON_A = 96;
    public static final int KEYCODE_BUTTON_B = 97;
    public static final int META_SHIFT_ON = 0x1;
    public static final int META_CTRL_ON = 0x1000;

    private final int action;
    private final int code;
    private final int metaState;
    private final int repeat;

    public KeyEvent(int action, int code) {
        this(0, 0, action, code, 0, 0);
    }

    public KeyEvent(long downTime, long eventTime, int action, int code, int repeat, int metaState) {
        this.action = action;
        this.code = code;
        this.repeat = repeat;
        this.metaState = metaState;
    }

    public final int getAction() {
        return action;
    }

    public final int getKeyCode() {
        return code;
    }

    public final int getMetaState() {
        return metaState;
    }

    public final int getRepeatCount() {
        return repeat;
    }

    public final boolean isSystem() {
        switch (code) {
            case KEYCODE_BACK:
            case KEYCODE_VOLUME_UP:
            case KEYCODE_VOLUME_DOWN:
                return true;
            default:
                return false;
        }
    }
}
