/*
 * Sends one already formatted line to whichever log the build target offers, chosen at compile
 * time.
 */
#include "shell/PlatformLog.h"

#if defined(__ANDROID__)
#include <android/log.h>
#else
#include "engine/Log.h"
#endif

namespace shell {

void LogSystemDebug(const char* tag, const char* line) {
#if defined(__ANDROID__)
    // The fixed "%s" keeps percent signs in the line from being read as format directives.
    __android_log_print(ANDROID_LOG_DEBUG, tag, "%s", line);
#else
    (void)tag;
    engine::LogDebug("%s", line);
#endif
}

void LogSystemWarning(const char* tag, const char* line) {
#if defined(__ANDROID__)
    __android_log_print(ANDROID_LOG_WARN, tag, "%s", line);
#else
    (void)tag;
    engine::Log(engine::LogLevel::Warning, "%s", line);
#endif
}

} // namespace shell
