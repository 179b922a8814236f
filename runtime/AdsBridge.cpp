#include "runtime/AdsBridge.h"

#include "engine/Log.h"

namespace ads {

namespace {

AdCalls& Installed() {
    static AdCalls calls;
    return calls;
}

void Call(AdCall call, const char* name) {
    if (call != nullptr) {
        call();
        return;
    }
    // No Java side here: whether an interstitial is ready is decided by
    // whoever plays the activity's callbacks (the script runner's ad
    // commands, tests).
    engine::LogDebug("ads stand-in: %s", name);
}

} // namespace

void InstallAdCalls(const AdCalls& calls) { Installed() = calls; }

} // namespace ads

extern "C" {

void showAdmobJNI() { ads::Call(ads::Installed().showBanner, "showAdmobJNI"); }

void hideAdmobJNI() { ads::Call(ads::Installed().hideBanner, "hideAdmobJNI"); }

void loadInterstitialAdJNI() { ads::Call(ads::Installed().loadInterstitial, "loadInterstitialAdJNI"); }

void fireInterstitialAdJNI() { ads::Call(ads::Installed().fireInterstitial, "fireInterstitialAdJNI"); }

} // extern "C"
