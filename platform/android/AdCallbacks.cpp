#include "engine/Log.h"
#include "platform/android/JavaClasses.h"
#include "shell/AdFlags.h"

#include <jni.h>

// Native methods of the activity; the Java side may call them on any thread.

extern "C" {

JNIEXPORT void JNICALL QUILLMOOR_ACTIVITY_NATIVE(NativeonAdLoaded)(JNIEnv* /*env*/, jobject /*self*/) {
    engine::LogDebug("method call - NativeOnAdLoaded ...from java");
    shell::OnInterstitialLoaded();
}

JNIEXPORT void JNICALL QUILLMOOR_ACTIVITY_NATIVE(NativeononAdFailedToLoad)(JNIEnv* /*env*/, jobject /*self*/) {
    engine::LogDebug("method call - NativeononAdFailedToLoad ...from java");
    shell::OnInterstitialFailed();
}

} // extern "C"
