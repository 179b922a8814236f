#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The debug log. Lines go to standard error unless a sink is installed (the
// script runner collects them; tests inspect them).
void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink; an empty function restores the default.
void SetLogSink(LogSink sink);

const char* LogLevelName(LogLevel level);

} // namespace engine
