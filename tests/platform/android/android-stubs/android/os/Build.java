package android.os;

// Stand-in: the API level of the phone, chosen by the test with the system
// property quillmoor.sdk (read once, when the class is first used).
public final class Build {
    private Build() {}

    public static final class VERSION {
        public static final int SDK_INT = Integer.getInteger("quillmoor.sdk", 34);
        private VERSION() {}
    }

    public static final class VERSION_CODES {
        public static final int TIRAMISU = 33;
        private VERSION_CODES() {}
    }
}
