// The script parser on arbitrary text: it never crashes, a script it accepts
// stays within the runner's limits, and an error names a line in one tame line.
#include "tests/fuzz/FuzzCheck.h"
#include "tools/headless/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool SanePoint(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= tools::kMaxCoordinate &&
           std::fabs(y) <= tools::kMaxCoordinate;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = tools::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (const auto* error = std::get_if<tools::ParseError>(&parsed)) {
        FUZZ_CHECK(error->line >= 1);
        FUZZ_CHECK(IsTameErrorLine(error->reason));
        return 0;
    }
    for (const tools::Command& c : std::get<tools::Script>(parsed).commands) {
        FUZZ_CHECK(c.line >= 1);
        FUZZ_CHECK(c.frames >= 0 && c.frames <= tools::kMaxFrames);
        FUZZ_CHECK(SanePoint(c.x1, c.y1) && SanePoint(c.x2, c.y2));
        FUZZ_CHECK(c.kind != tools::Command::Kind::Drag || (c.steps >= 1 && c.steps <= 10000));
    }
    return 0;
}
