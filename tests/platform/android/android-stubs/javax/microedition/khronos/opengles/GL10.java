package javax.microedition.khronos.opengles;

// Compile-time stand-in: only what the app's Java side uses.
public interface GL10 {}
