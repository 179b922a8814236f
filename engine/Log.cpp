/*
 * Formats each message into a fixed buffer and passes it to the installed sink, or to standard
 * error if there is none. Log and LogDebug both pack their arguments for Emit.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

LogSink& Sink() {
    // Built at first use, so logging works even during static initialisation.
    static LogSink sink;
    return sink;
}

void Emit(LogLevel level, const char* format, std::va_list args) {
    char buffer[1024];
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (Sink()) {
        Sink()(level, buffer);
    } else {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), buffer);
    }
}

} // namespace

void Log(LogLevel level, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Emit(level, format, args);
    va_end(args);
}

void LogDebug(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Emit(LogLevel::Debug, format, args);
    va_end(args);
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

} // namespace engine
