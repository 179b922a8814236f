#pragma once

#include <jni.h>

namespace platform::android {

// One static method found through JniHelper. Holds the class as a local
// reference, released again when the info goes away: threads attached from
// native code never return to Java to free it.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;

    JniMethodInfo() = default;
    ~JniMethodInfo();
    JniMethodInfo(const JniMethodInfo&) = delete;
    JniMethodInfo& operator=(const JniMethodInfo&) = delete;
};

class JniHelper {
  public:
    static void SetJavaVM(JavaVM* vm);
    static JavaVM* GetJavaVM();

    // Keeps the class loader of the class at `classPath`, found through the
    // loader of the code that loads this library (call it from JNI_OnLoad).
    // Later lookups go through it: a thread attached from native code would
    // otherwise only see the system's classes, not the app's. Without the
    // class, lookups fall back to FindClass.
    static void RememberClassLoader(JNIEnv* env, const char* classPath);

    // The calling thread's JNI environment; a thread not yet known to the VM
    // is attached (and detached again when it ends). Null without a VM or
    // when attaching fails.
    static JNIEnv* GetEnv();

    // The class at `classPath` as a local reference, or null (logged, with
    // the Java exception cleared).
    static jclass FindClass(JNIEnv* env, const char* classPath);

    // Looks up the static method `methodName` with `signature` on the class
    // at `classPath` ("org/example/Name"). On failure logs which part was
    // missing, clears the Java exception the lookup raised and returns false.
    static bool GetStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);

    // Clears a pending Java exception, logging `what` raised it. Returns
    // whether there was one.
    static bool ClearException(JNIEnv* env, const char* what);
};

} // namespace platform::android
