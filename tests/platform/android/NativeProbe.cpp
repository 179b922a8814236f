// Test-only natives of org.quillmoor.test.NativeProbe; built into the test
// library only, never into the app library.
#include "data/AppGameData.h"
#include "engine/Application.h"
#include "tools/android/AppEntry.h"
#include "platform/android/JniHelper.h"
#include "runtime/AdFlags.h"
#include "runtime/AdsBridge.h"

#include <jni.h>

#include <string>
#include <thread>

namespace {

using platform::android::JniHelper;

// Numbers outside 0 to 3 reach no bridge function and raise nothing, so a caller that passes 7
// sees the same result as a bridge call that went well.
void CallBridge(jint which) {
    switch (which) {
    case 0: showAdmobJNI(); break;
    case 1: hideAdmobJNI(); break;
    case 2: loadInterstitialAdJNI(); break;
    case 3: fireInterstitialAdJNI(); break;
    default: break;
    }
}

std::string Utf(JNIEnv* env, jstring text) {
    // The characters belong to the VM until released, so they are copied first and the copy
    // outlives them. If the VM cannot provide them, the text becomes empty and nothing is
    // released.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars != nullptr ? chars : "";
    if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_quillmoor_test_NativeProbe_adReady(JNIEnv*, jclass) {
    return AppGameData::Get()->mAdReady.load();
}

JNIEXPORT jint JNICALL Java_org_quillmoor_test_NativeProbe_adLoaded(JNIEnv*, jclass) {
    return AppGameData::Get()->mAdLoaded.load();
}

JNIEXPORT void JNICALL Java_org_quillmoor_test_NativeProbe_markInterstitialShown(JNIEnv*, jclass) {
    ads::OnInterstitialShown();
}

JNIEXPORT jboolean JNICALL Java_org_quillmoor_test_NativeProbe_callBridge(JNIEnv* env, jclass, jint which) {
    CallBridge(which);
    // ExceptionCheck only looks: an exception raised by the bridge call stays pending.
    return env->ExceptionCheck() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_quillmoor_test_NativeProbe_callBridgeOnNativeThread(JNIEnv*, jclass, jint which) {
    bool ok = false;
    std::thread thread([&ok, which] {
        // The VM is asked before the bridge call, because that call may itself attach the thread.
        // A new std::thread starts detached, so JNI_EDETACHED is the expected answer.
        JNIEnv* before = nullptr;
        const bool wasDetached =
            JniHelper::GetJavaVM()->GetEnv(reinterpret_cast<void**>(&before), JNI_VERSION_1_6) == JNI_EDETACHED;
        CallBridge(which);
        // A JNIEnv is valid only on its own thread, so the outer call's cannot be used here.
        JNIEnv* env = JniHelper::GetEnv();
        ok = wasDetached && env != nullptr && !env->ExceptionCheck();
    });
    // The join must come before ok is read: the thread writes it through a reference to this stack
    // frame, with no lock.
    thread.join();
    return ok ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_org_quillmoor_test_NativeProbe_lookup(JNIEnv* env, jclass, jstring classPath,
                                                                  jstring method, jstring signature) {
    const std::string path = Utf(env, classPath);
    const std::string name = Utf(env, method);
    const std::string sig = Utf(env, signature);
    platform::android::JniMethodInfo info;
    const bool found = JniHelper::GetStaticMethodInfo(info, path.c_str(), name.c_str(), sig.c_str());
    // A pending exception takes precedence over the lookup's result: 2 for an exception, otherwise
    // 1 for found and 0 for not found.
    if (env->ExceptionCheck()) return 2;
    return found ? 1 : 0;
}

JNIEXPORT jboolean JNICALL Java_org_quillmoor_test_NativeProbe_startApplication(JNIEnv* env, jclass) {
    quillmoor_android_app_init(env);
    return engine::ApplicationOwner::Current() != nullptr ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
