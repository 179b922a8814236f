#include "engine/Log.h"
#include "platform/android/JavaClasses.h"
#include "runtime/AdFlags.h"

#include <jni.h>

// Native methods of the activity; the Java side may call them on any thread.

extern "C" {

JNIEXPORT void JNICALL QUILLMOOR_ACTIVITY_NATIVE(NativeonAdLoaded)(JNIEnv* /*env*/, jobject /*self*/) {
    engine::LogDebug("method call - NativeOnAdLoaded ...from java");
    ads::OnInterstitialLoaded();
}

JNIEXPORT void JNICALL QUILLMOOR_ACTIVITY_NATIVE(NativeononAdFailedToLoad)(JNIEnv* /*env*/, jobject /*self*/) {
    engine::LogDebug("method call - NativeononAdFailedToLoad ...from java");
    ads::OnInterstitialFailed();
}

} // extern "C"
