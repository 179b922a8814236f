#pragma once

namespace android_glue {

// On a phone, the engine's log goes to the Android log under the tag
// "Quillmoor" (logcat); elsewhere it stays where it is.
void RouteEngineLogToSystem();

} // namespace android_glue
