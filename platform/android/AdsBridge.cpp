#include "shell/AdsBridge.h"

#include "platform/android/JavaClasses.h"
#include "platform/android/JniHelper.h"

namespace {

// Calls a static ()V method of the activity; a missing class or method makes
// it do nothing, and an exception thrown in Java is cleared so that it cannot
// surface in unrelated Java code later.
void CallActivityStatic(const char* method) {
    using android_glue::JniHelper;
    android_glue::JniMethodInfo info;
    if (!JniHelper::GetStaticMethodInfo(info, android_glue::kActivityClassPath, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::ClearException(info.env, method);
}

} // namespace

extern "C" {

JNIEXPORT void showAdmobJNI() { CallActivityStatic("showAdmobJNI"); }

JNIEXPORT void hideAdmobJNI() { CallActivityStatic("hideAdmobJNI"); }

JNIEXPORT void loadInterstitialAdJNI() { CallActivityStatic("loadInterstitialAdJNI"); }

JNIEXPORT void fireInterstitialAdJNI() { CallActivityStatic("fireInterstitialAdJNI"); }

} // extern "C"
