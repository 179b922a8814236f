#pragma once

// Calls into the app's Java activity for advertisements. The Android library
// defines them; each does nothing when the activity or its method is missing.
// Made on the frame-loop thread.
extern "C" {
__attribute__((visibility("default"))) void showAdmobJNI();
__attribute__((visibility("default"))) void hideAdmobJNI();
__attribute__((visibility("default"))) void loadInterstitialAdJNI();
__attribute__((visibility("default"))) void fireInterstitialAdJNI();
}
