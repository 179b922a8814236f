#pragma once

// Calls into the app's Java activity for advertisements, made on the
// frame-loop thread. The game calls these names; what they do is installed
// by the program: the phone's app library installs its JNI calls, and until
// something is installed each call only writes a log line
// ("ads stand-in: showAdmobJNI"), so that the game runs off the phone and
// scripts can see what was asked for.
extern "C" {
__attribute__((visibility("default"))) void showAdmobJNI();
__attribute__((visibility("default"))) void hideAdmobJNI();
__attribute__((visibility("default"))) void loadInterstitialAdJNI();
__attribute__((visibility("default"))) void fireInterstitialAdJNI();
}

namespace ads {

using AdCall = void (*)();

struct AdCalls {
    AdCall showBanner = nullptr;       // showAdmobJNI
    AdCall hideBanner = nullptr;       // hideAdmobJNI
    AdCall loadInterstitial = nullptr; // loadInterstitialAdJNI
    AdCall fireInterstitial = nullptr; // fireInterstitialAdJNI
};

// Replaces what the four calls do; a call left empty writes its log line.
void InstallAdCalls(const AdCalls& calls);

} // namespace ads
