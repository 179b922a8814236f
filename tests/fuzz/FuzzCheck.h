#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Stops the run when a harness finds a broken promise: the fuzzer keeps the
// input that did it.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// An error line fit to print: one line of bounded length, printable bytes only.
inline bool IsTameErrorLine(const std::string& line) {
    if (line.size() > 400) return false;
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) return false;
    }
    return true;
}

// Removes the harness's scratch folder when the run ends.
inline void RemoveAtExit(const std::string& folder) {
    static std::string toRemove;
    toRemove = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(toRemove, ignored);
    });
}
