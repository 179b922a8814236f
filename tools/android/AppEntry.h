#pragma once

#include <jni.h>

// The start-up entry point, called by the engine's Android glue when the
// native library starts.
extern "C" JNIEXPORT void quillmoor_android_app_init(JNIEnv* env);
