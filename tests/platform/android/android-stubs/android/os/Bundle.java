package android.os;

// Stand-in: the saved state an activity hands to its recreation (the app keeps none).
public final class Bundle {}
