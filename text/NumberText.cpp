/*
 * Parses numbers strictly, with a frame size read as two such integers around the first x.
 */
#include "text/NumberText.h"

#include <charconv>

namespace text {

std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping short of the end means trailing characters; a value too large for long long sets
    // ec.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<FrameSizeText> ParseFrameSize(std::string_view text) {
    constexpr long long kLargest = 16384;
    // A second x falls into the height part, so 1x2x3 is refused there.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<long long> w = ParseInteger(text.substr(0, x));
    const std::optional<long long> h = ParseInteger(text.substr(x + 1));
    // The range check comes before the casts, so both values fit an int.
    if (!w || !h || *w < 1 || *h < 1 || *w > kLargest || *h > kLargest) return std::nullopt;
    return FrameSizeText{static_cast<int>(*w), static_cast<int>(*h)};
}

} // namespace text
