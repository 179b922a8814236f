#include "runtime/AdFlags.h"

#include "data/AppGameData.h"

// Only the two process-wide flags: the record may not exist yet, and creating
// it here would read the save files on the Java thread.
namespace ads {

void OnInterstitialLoaded() {
    AppGameData::g_AdReady.store(1);
    AppGameData::g_AdLoaded.store(1);
}

void OnInterstitialFailed() {
    AppGameData::g_AdReady.store(0);
    AppGameData::g_AdLoaded.store(0);
}

void OnInterstitialShown() { AppGameData::g_AdReady.store(0); }

void ForgetInterstitial() {
    AppGameData::g_AdReady.store(0);
    AppGameData::g_AdLoaded.store(0);
}

} // namespace ads
