// The PNG header reader on arbitrary files: it never crashes, and a size it
// reports is positive and within the format's range.
#include "platform/headless/PngSize.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& File() {
    static const std::string file = [] {
        char pattern[] = "/tmp/quillmoor-fuzz-png-XXXXXX";
        FUZZ_CHECK(::mkdtemp(pattern) != nullptr);
        RemoveAtExit(pattern);
        return std::string(pattern) + "/picture.png";
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const auto picture = platform::ReadPngSize(File());
    if (!picture) return 0;
    FUZZ_CHECK(size >= 24);
    FUZZ_CHECK(picture->width > 0 && picture->height > 0);
    const bool refused = platform::RefuseOversizedPicture(File(), *picture);
    FUZZ_CHECK(refused == (picture->width > platform::kMaxPictureSide || picture->height > platform::kMaxPictureSide));
    return 0;
}
