package android.os;

// Compile-time stand-in: only what the app's Java side uses.
public final class Bundle {}
