package javax.microedition.khronos.egl;

// Compile-time stand-in: only what the app's Java side uses.
public abstract class EGLConfig {}
