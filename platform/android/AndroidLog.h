#pragma once

namespace platform::android {

// On a phone, the engine's log goes to the Android log under the tag
// "Quillmoor" (logcat); elsewhere it stays where it is.
void RouteEngineLogToSystem();

} // namespace platform::android
