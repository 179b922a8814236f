#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// `text` fit to stand in a one-line error message about untrusted input:
// bytes outside printable ASCII, quotes and backslashes are escaped (\xNN, \",
// \\), and text longer than `limit` bytes is cut and ends in "...".
std::string EchoText(std::string_view text, std::size_t limit = 40);

// The same in double quotes.
std::string EchoQuoted(std::string_view text, std::size_t limit = 40);

} // namespace text
