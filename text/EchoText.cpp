/*
 * Escapes text one byte at a time; the quoted form wraps the plain one's result, so both cut and
 * escape alike.
 */
#include "text/EchoText.h"

namespace text {

std::string EchoText(std::string_view text, std::size_t limit) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    // The limit counts input bytes, before escaping: 40 bytes can grow to 160 characters plus the
    // dots.
    const std::string_view shown = text.substr(0, limit);
    for (const char c : shown) {
        // Unsigned, so that bytes from 0x80 up give valid digit indexes: 0xE9 becomes \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            out.append("\\x");
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    if (shown.size() < text.size()) out.append("...");
    return out;
}

std::string EchoQuoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    out.append(EchoText(text, limit));
    out.push_back('"');
    return out;
}

} // namespace text
