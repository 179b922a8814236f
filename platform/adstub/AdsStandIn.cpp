#include "engine/Log.h"
#include "shell/AdsBridge.h"

// No Java side here: every call is logged and goes no further. Whether an
// interstitial is ready is decided by whoever plays the activity's callbacks
// (the script runner's ad commands, tests).

extern "C" {

void showAdmobJNI() { engine::LogDebug("ads stand-in: showAdmobJNI"); }

void hideAdmobJNI() { engine::LogDebug("ads stand-in: hideAdmobJNI"); }

void loadInterstitialAdJNI() { engine::LogDebug("ads stand-in: loadInterstitialAdJNI"); }

void fireInterstitialAdJNI() { engine::LogDebug("ads stand-in: fireInterstitialAdJNI"); }

} // extern "C"
