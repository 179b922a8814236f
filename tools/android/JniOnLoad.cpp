#include "platform/android/AndroidLog.h"
#include "platform/android/JavaClasses.h"
#include "platform/android/JniHelper.h"
#include "tools/android/AdsBridge.h"

// Called by the VM when System.loadLibrary loads us: the VM is kept for the
// calls into Java made later from any thread, and the activity's class loader
// so that those calls find the app's classes on every thread.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    using platform::android::JniHelper;
    platform::android::RouteEngineLogToSystem();
    JniHelper::SetJavaVM(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniHelper::RememberClassLoader(env, platform::android::kActivityClassPath);
    InstallActivityAdCalls();
    return JNI_VERSION_1_6;
}
