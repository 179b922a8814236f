#pragma once

namespace shell {

// Writes one debug line to the platform's system log under `tag`: the Android
// log on Android, the engine's debug log elsewhere (which has no tags, so the
// tag is dropped there).
void LogSystemDebug(const char* tag, const char* line);

// The same as a warning, which desktop programs show even without their
// debug output.
void LogSystemWarning(const char* tag, const char* line);

} // namespace shell
