/*
 * Installs a sink that passes each engine log line to Android's log with a matching priority; in
 * builds for other systems the function does nothing.
 */
#include "platform/android/AndroidLog.h"

#if defined(__ANDROID__)
#include "engine/Log.h"

#include <android/log.h>
#endif

namespace platform::android {

void RouteEngineLogToSystem() {
#if defined(__ANDROID__)
    engine::SetLogSink([](engine::LogLevel level, const std::string& line) {
        const int priority = level == engine::LogLevel::Debug     ? ANDROID_LOG_DEBUG
                             : level == engine::LogLevel::Info    ? ANDROID_LOG_INFO
                             : level == engine::LogLevel::Warning ? ANDROID_LOG_WARN
                                                                  : ANDROID_LOG_ERROR;
        // The line goes through "%s" so that a percent sign in it is not read as a format.
        __android_log_print(priority, "Quillmoor", "%s", line.c_str());
    });
#endif
}

} // namespace platform::android
