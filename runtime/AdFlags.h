#pragma once

// The interstitial flags of AppGameData. The first two run on whatever thread
// the Java side reports from; each flag is one atomic byte and nothing else
// travels with them.
namespace ads {

// An interstitial has loaded: ready, then loaded.
void OnInterstitialLoaded();
// Loading one failed: neither ready nor loaded.
void OnInterstitialFailed();
// The loading scene has shown the interstitial: it is no longer ready, while
// the loaded flag keeps its value until the next report.
void OnInterstitialShown();
// A new launch knows of no interstitial (the Java side that loaded one is
// gone): neither ready nor loaded.
void ForgetInterstitial();

} // namespace ads
