/*
 * Converts between the text of a puzzle link and a DeepLink, without opening anything. ParseLink
 * drops the scheme, recognises "daily", and passes the rest to ParseEndlessLink or ParseLevelLink,
 * which split it at the colon and check both halves. A failure travels as the string alternative
 * of the returned variant. LinkText goes the other way, and DailyLink turns a date into an endless
 * link.
 */
#include "shell/DeepLinkText.h"

#include "core/DailyPuzzle.h"
#include "core/Packs.h"
#include "data/AppGameData.h"
#include "text/EchoText.h"
#include "text/NumberText.h"

#include <cctype>
#include <climits>
#include <optional>
#include <string_view>

namespace shell {

namespace {

// Levels a pack offers (AppGameData::mLevelCount); not read from the record,
// which must not come up before the save folder is known.
constexpr int kPackLevels = 200;

using text::ParseInteger;

std::string Lowercase(std::string out) {
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold
    // for non-ASCII bytes; hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The pack's name in links: "easy" .. "master", "bonus-easy" .. "bonus-master".
std::string PackName(int pack) {
    // `pack` indexes the table unchecked, so callers must pass a valid pack number.
    const std::string name = Lowercase(mAppLevelName[pack]);
    return packs::IsRegular(pack) ? name : "bonus-" + name;
}

// The pack a word names, by number or name; `packs` limits how many count.
std::optional<int> ParsePack(const std::string& text, int packs) {
    const std::string word = Lowercase(text);
    // A number is settled here and never tried as a name: with a limit of 5, "7" is refused at
    // once, while with 10 it is pack 7.
    if (std::optional<long long> number = ParseInteger(word)) {
        if (*number >= 0 && *number < packs) return static_cast<int>(*number);
        return std::nullopt;
    }
    // The limit covers names too, so "bonus-easy" fits a level link but not an endless one.
    for (int pack = 0; pack < packs; ++pack) {
        if (word == PackName(pack)) return pack;
    }
    return std::nullopt;
}

// Splits "A:B"; empty when there is no single colon.
std::optional<std::pair<std::string, std::string>> SplitPair(const std::string& text) {
    const auto colon = text.find(':');
    // "a:b:c" is refused, but an empty half is not: ":5" yields "" and "5", and the caller has to
    // judge them.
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
    // The range is checked on the wide integer, before the cast to int could cut a huge number
    // down to a valid one.
    if (!level || *level < 1 || *level > kPackLevels)
        return "level " + text::EchoQuoted(parts->second) + " is not a number from 1 to " + std::to_string(kPackLevels);
    DeepLink link;
    link.pack = *pack;
    // Players count from 1 and the game from 0: "hard:17" stores level 16, and LinkText adds the 1
    // back.
    link.level = static_cast<int>(*level - 1);
    return link;
}

std::variant<DeepLink, std::string> ParseEndlessLink(const std::string& text) {
    const auto parts = SplitPair(text);
    if (!parts) return text::EchoQuoted(text) + " is not PACK:SEED";
    const std::optional<int> pack = ParsePack(parts->first, packs::kDifficulties);
    if (!pack) return "endless pack " + text::EchoQuoted(parts->first) + " is not 0..4 or easy..master";
    const std::optional<long long> seed = ParseInteger(parts->second);
    if (!seed || *seed < INT32_MIN || *seed > INT32_MAX)
        return "seed " + text::EchoQuoted(parts->second) + " is not a 32-bit integer";
    DeepLink link;
    link.pack = *pack;
    link.endless = true;
    link.seed = static_cast<std::int32_t>(*seed);
    return link;
}

std::variant<DeepLink, std::string> ParseLink(const std::string& text) {
    std::string body = text;
    const std::string scheme = kLinkScheme;
    // The comparison ignores case on the text's side only, so kLinkScheme itself must stay lower
    // case. A text shorter than the scheme is harmless, as substr stops at its end.
    if (Lowercase(text.substr(0, scheme.size())) == scheme) body = text.substr(scheme.size());
    const std::string word = Lowercase(body);
    if (word == "daily") {
        DeepLink link;
        link.daily = true;
        return link;
    }
    constexpr std::string_view kEndless = "endless:";
    // Has to come before the level form, which would refuse the two colons of "endless:hard:5".
    // Lowercasing keeps the length, so the prefix found in `word` can be cut from `body`.
    if (word.starts_with(kEndless)) return ParseEndlessLink(body.substr(kEndless.size()));
    if (body.find(':') == std::string::npos)
        return text::EchoQuoted(text) + " is not PACK:LEVEL, endless:DIFFICULTY:SEED or daily";
    return ParseLevelLink(body);
}

// `daily` stays false in the result: the date is already resolved, so LinkText writes it as an
// endless link with its seed.
DeepLink DailyLink(const CivilDate& date) {
    DeepLink link;
    link.pack = DailyDifficulty(date);
    link.endless = true;
    link.seed = DailySeed(date);
    return link;
}

std::string LinkText(const DeepLink& link) {
    // Tested first because a daily link still has the default pack and level and would otherwise
    // read as the first level of pack 0.
    if (link.daily) return "daily";
    if (link.endless) return "endless:" + PackName(link.pack) + ":" + std::to_string(link.seed);
    return PackName(link.pack) + ":" + std::to_string(link.level + 1);
}

} // namespace shell
