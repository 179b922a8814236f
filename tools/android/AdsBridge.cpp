#include "tools/android/AdsBridge.h"

#include "platform/android/JavaClasses.h"
#include "platform/android/JniHelper.h"
#include "runtime/AdsBridge.h"

namespace {

// Calls a static ()V method of the activity; a missing class or method makes
// it do nothing, and an exception thrown in Java is cleared so that it cannot
// surface in unrelated Java code later.
void CallActivityStatic(const char* method) {
    using platform::android::JniHelper;
    platform::android::JniMethodInfo info;
    if (!JniHelper::GetStaticMethodInfo(info, platform::android::kActivityClassPath, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::ClearException(info.env, method);
}

} // namespace

void InstallActivityAdCalls() {
    ads::AdCalls calls;
    calls.showBanner = [] { CallActivityStatic("showAdmobJNI"); };
    calls.hideBanner = [] { CallActivityStatic("hideAdmobJNI"); };
    calls.loadInterstitial = [] { CallActivityStatic("loadInterstitialAdJNI"); };
    calls.fireInterstitial = [] { CallActivityStatic("fireInterstitialAdJNI"); };
    ads::InstallAdCalls(calls);
}
