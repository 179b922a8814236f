#pragma once

#include <optional>
#include <string_view>

namespace text {

// The whole of `text` as a decimal integer (an optional leading minus), or
// nothing: for command-line values, where "12x" or "" must not pass as 12 or 0.
std::optional<long long> ParseInteger(std::string_view text);

struct FrameSizeText {
    int width = 0;
    int height = 0;
};

// "WxH" with both sides whole numbers from 1 to 16384, or nothing.
std::optional<FrameSizeText> ParseFrameSize(std::string_view text);

} // namespace text
