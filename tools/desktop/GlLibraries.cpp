#include "tools/desktop/GlLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMOOR_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMOOR_LEAK_CHECKS 1
#endif
#endif

namespace desktop {

namespace {

// Parts of the file names of the system's GL stack (the GL loader, Mesa and
// the drivers it pulls in), and of D-Bus, which SDL opens in a real X window
// and which keeps its connection buffers until the end; nothing else, so our
// own code stays checked.
constexpr const char* kSystemLibraryParts[] = {"libEGL",   "libGL",   "libgbm", "_dri.so",  "libgallium",
                                               "libglapi", "libLLVM", "libdrm", "libdbus-1"};

[[maybe_unused]] bool IsGlLibrary(const std::string& path) {
    for (const char* part : kSystemLibraryParts) {
        if (path.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

void KeepGlLibrariesLoaded() {
#ifdef QUILLMOOR_LEAK_CHECKS
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &loaded);
    for (const std::string& path : loaded) {
        if (IsGlLibrary(path)) {
            // RTLD_NODELETE keeps even the last dlclose from unmapping it.
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
#endif
}

} // namespace desktop

#ifdef QUILLMOOR_LEAK_CHECKS
// The leak checker's suppressions: allocations the GL stack keeps until the
// process ends (and that it may hold only through pointers the checker cannot
// see) are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    static const std::string suppressions = [] {
        std::string text;
        for (const char* part : desktop::kSystemLibraryParts) {
            text.append("leak:").append(part).append("\n");
        }
        return text;
    }();
    return suppressions.c_str();
}
#endif
