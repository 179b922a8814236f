/*
 * Records an interstitial's state in two flags: loading sets both, failure clears both, and
 * showing clears mAdReady but leaves mAdLoaded.
 */
#include "shell/AdFlags.h"

#include "data/AppGameData.h"

namespace shell {

void OnInterstitialLoaded() {
    AppGameData* data = AppGameData::Get();
    data->mAdReady.store(1);
    data->mAdLoaded.store(1);
}

void OnInterstitialFailed() {
    AppGameData* data = AppGameData::Get();
    data->mAdReady.store(0);
    data->mAdLoaded.store(0);
}

void OnInterstitialShown() { AppGameData::Get()->mAdReady.store(0); }

} // namespace shell
