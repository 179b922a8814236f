/*
 * Turns the text of a link into a DeepLink, or into a message that quotes the part at fault. Both
 * parsers split at the colon, read the pack, then the number, and stop at the first failure, so a
 * text with several mistakes reports only the first.
 */
#include "shell/DeepLinkText.h"

#include "core/Packs.h"
#include "data/AppGameData.h"
#include "text/EchoText.h"
#include "text/NumberText.h"

#include <cctype>
#include <climits>
#include <optional>

namespace shell {

namespace {

// Levels a pack offers (AppGameData::mLevelCount); not read from the record,
// which must not come up before the save folder is known.
constexpr int kPackLevels = 200;

using text::ParseInteger;

std::string Lowercase(const char* name) {
    std::string out(name);
    // tolower() is undefined for negative values other than EOF, and a plain char may be signed,
    // hence the inner cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The pack a word names, by number or name; `packs` limits how many count.
std::optional<int> ParsePack(const std::string& word, int packs) {
    // A number is settled here, accepted or refused by range, and is not tried as a name
    // afterwards.
    if (std::optional<long long> number = ParseInteger(word)) {
        if (*number >= 0 && *number < packs) return static_cast<int>(*number);
        return std::nullopt;
    }
    for (int pack = 0; pack < packs; ++pack) {
        const std::string name = Lowercase(mAppLevelName[pack]);
        // Only the pack's name is lowercased, not the word: "easy" can match, "Easy" cannot. The
        // prefix separates packs that share a difficulty name.
        if (word == (packs::IsRegular(pack) ? name : "bonus-" + name)) return pack;
    }
    return std::nullopt;
}

// Splits "A:B"; empty when there is no single colon.
std::optional<std::pair<std::string, std::string>> SplitPair(const std::string& text) {
    const auto colon = text.find(':');
    // "1:2:3" is refused, while "1:" passes with an empty second part, which is left to the caller
    // to judge.
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return std::nullopt;
    return std::make_pair(text.substr(0, colon), text.substr(colon + 1));
}

} // namespace

std::variant<DeepLink, std::string> ParseLevelLink(const std::string& text) {
    const auto parts = SplitPair(text);
    if (!parts) return text::EchoQuoted(text) + " is not PACK:LEVEL";
    const std::optional<int> pack = ParsePack(parts->first, AppGameData::kPackCount);
    if (!pack)
        return "pack " + text::EchoQuoted(parts->first) + " is not 0..9, easy..master or bonus-easy..bonus-master";
    const std::optional<long long> level = ParseInteger(parts->second);
    // The range is checked before narrowing to int, so 4294967297 is refused instead of possibly
    // being cut down to 1.
    if (!level || *level < 1 || *level > kPackLevels)
        return "level " + text::EchoQuoted(parts->second) + " is not a number from 1 to " + std::to_string(kPackLevels);
    DeepLink link;
    link.pack = *pack;
    // The text counts from 1 and the index from 0: level 1 becomes 0, and 200 becomes 199.
    link.level = static_cast<int>(*level - 1);
    return link;
}

std::variant<DeepLink, std::string> ParseEndlessLink(const std::string& text) {
    const auto parts = SplitPair(text);
    if (!parts) return text::EchoQuoted(text) + " is not PACK:SEED";
    // The smaller limit applies to numbers and names alike: pack 7 is accepted in a level link but
    // refused here.
    const std::optional<int> pack = ParsePack(parts->first, packs::kDifficulties);
    if (!pack) return "endless pack " + text::EchoQuoted(parts->first) + " is not 0..4 or easy..master";
    const std::optional<long long> seed = ParseInteger(parts->second);
    // Both ends are allowed: -2147483648 and 2147483647 pass, 2147483648 does not.
    if (!seed || *seed < INT32_MIN || *seed > INT32_MAX)
        return "seed " + text::EchoQuoted(parts->second) + " is not a 32-bit integer";
    DeepLink link;
    link.pack = *pack;
    link.endless = true;
    link.seed = static_cast<std::int32_t>(*seed);
    return link;
}

} // namespace shell
