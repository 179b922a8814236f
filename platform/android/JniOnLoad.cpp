#include "platform/android/JniHelper.h"

// Called by the VM when System.loadLibrary loads us: the VM is kept for the
// calls into Java made later from any thread.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    android_glue::JniHelper::SetJavaVM(vm);
    return JNI_VERSION_1_6;
}
