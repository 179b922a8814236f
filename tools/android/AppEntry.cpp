/*
 * Defines the library's start-up entry point, which passes its own function name to
 * shell::StartApplication.
 */
#include "tools/android/AppEntry.h"

#include "shell/AppStartup.h"

extern "C" JNIEXPORT void quillmoor_android_app_init(JNIEnv* /*env*/) { shell::StartApplication(__func__); }
