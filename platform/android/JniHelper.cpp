#include "platform/android/JniHelper.h"

#include "engine/Log.h"

#include <atomic>

namespace android_glue {

namespace {

std::atomic<JavaVM*> g_JavaVM{nullptr};

// Detaches a thread that GetEnv attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

JNIEnv* Attach(JavaVM* vm) {
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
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
    if (result == JNI_EDETACHED) return Attach(vm);
    engine::Log(engine::LogLevel::Error, "JniHelper: cannot get the JNI environment (%d)",
                static_cast<int>(result));
    return nullptr;
}

bool JniHelper::GetStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature) {
    JNIEnv* env = GetEnv();
    if (env == nullptr) return false;

    jclass classID = env->FindClass(classPath);
    if (classID == nullptr) {
        env->ExceptionClear(); // NoClassDefFoundError
        engine::Log(engine::LogLevel::Error, "JniHelper: class %s not found", classPath);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        env->ExceptionClear(); // NoSuchMethodError
        engine::Log(engine::LogLevel::Error, "JniHelper: static method %s%s not found on %s",
                    methodName, signature, classPath);
        env->DeleteLocalRef(classID);
        return false;
    }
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

} // namespace android_glue
