/*
 * Gives native code a JNI environment on whichever thread it runs, and finds classes and static
 * methods through it. SetJavaVM has to come first, since GetEnv takes the stored VM and attaches
 * the thread if needed. GetStaticMethodInfo builds on GetEnv and FindClass, and FindClass prefers
 * the class loader kept by RememberClassLoader. Lookups that fail are logged and leave no Java
 * exception pending, because most JNI calls are not allowed while one is.
 */
#include "platform/android/JniHelper.h"

#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace platform::android {

namespace {

std::atomic<JavaVM*> g_JavaVM{nullptr};

// Set once in JNI_OnLoad, before any other thread can call in.
jobject g_classLoader = nullptr;
jmethodID g_loadClass = nullptr;

// Detaches a thread that GetEnv attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    // Only Attach sets vm, so a thread that Java itself started is left attached when it ends.
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

JNIEnv* Attach(JavaVM* vm) {
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
    // Android's jni.h declares the first parameter as JNIEnv**, the desktop JDK's as void**, hence
    // the two spellings of one call.
    const jint result = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint result = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (result != JNI_OK) {
        engine::Log(engine::LogLevel::Error, "JniHelper: cannot attach thread to the Java VM (%d)",
                    static_cast<int>(result));
        return nullptr;
    }
    t_attached.vm = vm;
    return env;
}

} // namespace

// A local reference belongs to the thread that made it, so an info must be destroyed on the thread
// that filled it.
JniMethodInfo::~JniMethodInfo() {
    if (env != nullptr && classID != nullptr) env->DeleteLocalRef(classID);
}

void JniHelper::SetJavaVM(JavaVM* vm) { g_JavaVM.store(vm); }

JavaVM* JniHelper::GetJavaVM() { return g_JavaVM.load(); }

JNIEnv* JniHelper::GetEnv() {
    JavaVM* vm = g_JavaVM.load();
    if (vm == nullptr) {
        engine::Log(engine::LogLevel::Error, "JniHelper: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (result == JNI_OK) return env;
    // Happens once per native thread: after attaching, the VM's own GetEnv answers JNI_OK until
    // the thread ends.
    if (result == JNI_EDETACHED) return Attach(vm);
    engine::Log(engine::LogLevel::Error, "JniHelper: cannot get the JNI environment (%d)", static_cast<int>(result));
    return nullptr;
}

void JniHelper::RememberClassLoader(JNIEnv* env, const char* classPath) {
    jclass anchor = env->FindClass(classPath);
    if (anchor == nullptr) {
        env->ExceptionClear(); // NoClassDefFoundError: lookups use FindClass
        return;
    }
    // Each step runs only while no exception is pending.
    jobject loader = nullptr;
    jclass loaderClass = nullptr;
    jmethodID loadClass = nullptr;
    jclass classClass = env->GetObjectClass(anchor);
    jmethodID getClassLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (getClassLoader != nullptr) loader = env->CallObjectMethod(anchor, getClassLoader);
    if (!env->ExceptionCheck()) loaderClass = env->FindClass("java/lang/ClassLoader");
    if (loaderClass != nullptr) {
        loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    }
    // Covers a failure in any step above. The steps after it were skipped, so their pointers are
    // still null.
    const bool failed = ClearException(env, "RememberClassLoader");
    // A null loader is the bootstrap loader, which FindClass covers.
    if (!failed && loader != nullptr && loadClass != nullptr) {
        // A repeated call replaces the earlier loader. The new one is held as a global reference
        // because a local one would end with the current native call.
        if (g_classLoader != nullptr) env->DeleteGlobalRef(g_classLoader);
        g_classLoader = env->NewGlobalRef(loader);
        // The method id stays usable after loaderClass is released, since java.lang.ClassLoader is
        // never unloaded.
        g_loadClass = loadClass;
    }
    if (loaderClass != nullptr) env->DeleteLocalRef(loaderClass);
    if (loader != nullptr) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(anchor);
}

jclass JniHelper::FindClass(JNIEnv* env, const char* classPath) {
    jclass found = nullptr;
    if (g_classLoader != nullptr) {
        std::string binaryName = classPath;
        // loadClass expects dots where JNI paths have slashes: "org/example/Name" becomes
        // "org.example.Name".
        std::replace(binaryName.begin(), binaryName.end(), '/', '.');
        jstring name = env->NewStringUTF(binaryName.c_str());
        if (name != nullptr) {
            found = static_cast<jclass>(env->CallObjectMethod(g_classLoader, g_loadClass, name));
            // Deleting a local reference is one of the few JNI calls allowed while an exception
            // from loadClass is pending.
            env->DeleteLocalRef(name);
        }
    } else {
        found = env->FindClass(classPath);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear(); // ClassNotFoundException, NoClassDefFoundError
        if (found != nullptr) env->DeleteLocalRef(found);
        found = nullptr;
    }
    if (found == nullptr) engine::Log(engine::LogLevel::Error, "JniHelper: class %s not found", classPath);
    return found;
}

bool JniHelper::GetStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    JNIEnv* env = GetEnv();
    if (env == nullptr) return false;

    jclass classID = FindClass(env, classPath);
    if (classID == nullptr) return false;
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        env->ExceptionClear(); // NoSuchMethodError
        engine::Log(engine::LogLevel::Error, "JniHelper: static method %s%s not found on %s", methodName, signature,
                    classPath);
        env->DeleteLocalRef(classID);
        return false;
    }
    // An info may be used again: its previous class is released only once the new lookup has
    // succeeded, so a failed lookup leaves the old contents whole.
    if (info.env != nullptr && info.classID != nullptr) info.env->DeleteLocalRef(info.classID);
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

bool JniHelper::ClearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::Log(engine::LogLevel::Error, "JniHelper: %s raised a Java exception", what);
    return true;
}

} // namespace platform::android
