/*
 * Turns the words of the levels tool's command line into a LevelsRequest, or into one error text.
 * The first word picks the format; check has a parser of its own, while show, json and script
 * share a loop that takes their options in any order. That loop judges each option by itself, and
 * rules about combinations wait until all words are read. An ordinary request ends up with a pack
 * and exactly one of level and seed; help and --all return without them.
 */
#include "tools/levels/Arguments.h"

#include "core/Packs.h"
#include "core/PlayfieldGeometry.h"
#include "shell/DeepLinkText.h"
#include "text/EchoText.h"
#include "text/NumberText.h"
#include "tools/headless/Script.h"

#include <climits>
#include <variant>

const char* const kLevelsUsage = "usage: quillmoor-levels show|json (--level PACK:LEVEL | --pack P (--level L | "
                                 "--seed S)) [--color], quillmoor-levels json --all, quillmoor-levels script "
                                 "(--level PACK:LEVEL | --pack P (--level L | --seed S)) [--size WxH] [--keys], or "
                                 "quillmoor-levels check --seeds N [--from S]";

namespace {

// The error texts below write their ranges out ("0 to 9", "0 to 199"), so a change to either count
// needs a change there too.
constexpr int kPacks = packs::kPackCount;
constexpr int kLevels = 200;
// The number of different 32-bit seeds, 4294967296. It does not fit 32 bits itself, hence long
// long.
constexpr long long kSeedValues = 1LL << 32;

using text::ParseInteger;

// A failure has no request, and a success has a request with an empty error text.
ParsedArguments Fail(std::string error) { return ParsedArguments{std::nullopt, std::move(error)}; }

// A word of the command line as error lines show it: quoted, escaped and cut.
std::string Shown(const std::string& word) { return text::EchoQuoted(word); }

// check --seeds N [--from S]
ParsedArguments ParseCheck(const std::vector<std::string>& words) {
    // words[0] is "check" itself, so the loop starts at 1. A seeds value of 0 stands for not
    // given, which works because the smallest count accepted is 1. For --from 0 is a valid seed,
    // so it needs the separate flag sawFrom.
    LevelsRequest request;
    request.format = LevelsRequest::Format::Check;
    bool sawFrom = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Tested before the value, so a misspelt last word is reported as unknown and not as
        // lacking a value.
        if (word != "--seeds" && word != "--from") return Fail("unknown word " + Shown(word));
        if (i + 1 >= words.size()) return Fail(word + " needs a value");
        const std::string& text = words[++i];
        const std::optional<long long> value = ParseInteger(text);
        if (word == "--seeds") {
            if (request.seeds != 0) return Fail("--seeds given twice");
            if (!value || *value < 1 || *value > kSeedValues)
                return Fail("seed count " + Shown(text) + " is not a number from 1 to 4294967296");
            request.seeds = *value;
        } else {
            if (sawFrom) return Fail("--from given twice");
            // Compared as long long before the cast, so 2147483648 is refused instead of wrapping
            // to a negative seed.
            if (!value || *value < INT32_MIN || *value > INT32_MAX)
                return Fail("seed " + Shown(text) + " is not a 32-bit integer");
            request.from = static_cast<std::int32_t>(*value);
            sawFrom = true;
        }
    }
    if (request.seeds == 0) return Fail("missing --seeds");
    return ParsedArguments{request, {}};
}

} // namespace

ParsedArguments ParseLevelsArguments(const std::vector<std::string>& words) {
    if (words.empty()) return Fail("missing command (show, json, script or check)");
    LevelsRequest request;
    // Help is recognised only as the first word; "show --help" ends in the unknown word error.
    if (words[0] == "--help" || words[0] == "-h") {
        if (words.size() > 1) return Fail("--help takes nothing else");
        request.help = true;
        return ParsedArguments{request, {}};
    }
    if (words[0] == "show") {
        request.format = LevelsRequest::Format::Show;
    } else if (words[0] == "json") {
        request.format = LevelsRequest::Format::Json;
    } else if (words[0] == "script") {
        request.format = LevelsRequest::Format::Script;
    } else if (words[0] == "check") {
        return ParseCheck(words);
    } else {
        return Fail("unknown command " + Shown(words[0]) + " (expected show, json, script or check)");
    }

    // Optionals, because pack 0 and level 0 are valid and must differ from not given. The pack of
    // a PACK:LEVEL word is kept apart so that a clash with --pack is found whichever comes first.
    std::optional<int> pack;
    std::optional<int> linkedPack; // from --level PACK:LEVEL
    bool sawColor = false;
    bool sawSize = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--color") {
            if (request.format != LevelsRequest::Format::Show) return Fail("--color only goes with show");
            if (sawColor) return Fail("--color given twice");
            sawColor = request.color = true;
        } else if (word == "--keys") {
            if (request.format != LevelsRequest::Format::Script) return Fail("--keys only goes with script");
            if (request.keys) return Fail("--keys given twice");
            request.keys = true;
        } else if (word == "--size") {
            if (request.format != LevelsRequest::Format::Script) return Fail("--size only goes with script");
            if (sawSize) return Fail("--size given twice");
            if (i + 1 >= words.size()) return Fail("--size needs a value like 450x800");
            sawSize = true;
            // The increment moves i onto the value, so words[i] in the messages below is the size
            // text, and the loop goes on after it.
            const std::optional<text::FrameSizeText> size = text::ParseFrameSize(words[++i]);
            if (!size) return Fail("size " + Shown(words[i]) + " is not WxH with both from 1 to 16384");
            // Every touch the script prints lies within the design height;
            // the runner takes no coordinate beyond its limit.
            if (playfield::DesignHeight(float(size->width), float(size->height)) > tools::kMaxCoordinate)
                return Fail("size " + Shown(words[i]) +
                            " is too narrow for its height: the script's touches would lie "
                            "beyond the runner's coordinate limit of " +
                            tools::kMaxCoordinateText + " points");
            request.frameWidth = size->width;
            request.frameHeight = size->height;
        } else if (word == "--all") {
            if (request.format != LevelsRequest::Format::Json) return Fail("--all only goes with json");
            if (request.all) return Fail("--all given twice");
            request.all = true;
        } else if (word == "--pack" || word == "--level" || word == "--seed") {
            if (i + 1 >= words.size()) return Fail(word + " needs a value");
            const std::string& text = words[++i];
            // Parsed before it is known which option this is. An empty result is reported in the
            // branches below, where the message can name the allowed range.
            std::optional<long long> value = ParseInteger(text);
            if (word == "--pack") {
                if (pack) return Fail("--pack given twice");
                if (!value || *value < 0 || *value >= kPacks)
                    return Fail("pack " + Shown(text) + " is not a number from 0 to 9");
                pack = static_cast<int>(*value);
            } else if (word == "--level") {
                // Both forms fill request.level, so this also refuses a mix such as "--level 3
                // --level 1:4".
                if (request.level) return Fail("--level given twice");
                if (text.find(':') != std::string::npos) {
                    // The game's own form: the pack in it, the level counted from 1.
                    auto link = shell::ParseLevelLink(text);
                    if (auto* reason = std::get_if<std::string>(&link)) return Fail("--level: " + *reason);
                    const auto& parsed = std::get<shell::DeepLink>(link);
                    linkedPack = parsed.pack;
                    request.level = parsed.level;
                    // The checks below are for a plain number; the linked form has been checked by
                    // ParseLevelLink and leaves here.
                    continue;
                }
                if (!value || *value < 0 || *value >= kLevels)
                    return Fail("level " + Shown(text) + " is not a number from 0 to 199 or PACK:LEVEL");
                request.level = static_cast<int>(*value);
            } else {
                if (request.seed) return Fail("--seed given twice");
                if (!value || *value < INT32_MIN || *value > INT32_MAX)
                    return Fail("seed " + Shown(text) + " is not a 32-bit integer");
                request.seed = static_cast<std::int32_t>(*value);
            }
        } else {
            return Fail("unknown word " + Shown(word));
        }
    }

    if (request.all) {
        // A PACK:LEVEL word needs no test of its own, since it has set request.level as well.
        if (pack || request.level || request.seed) return Fail("--all takes no --pack, --level or --seed");
        return ParsedArguments{request, {}};
    }
    if (linkedPack) {
        // Refused even when both name the same pack, as in "--pack 2 --level 2:5".
        if (pack) return Fail("--pack and --level PACK:LEVEL exclude each other");
        pack = linkedPack;
    }
    if (!pack) return Fail("missing --pack");
    // This and the next line leave exactly one of the two set. "--level 2:5 --seed 7" fails here,
    // and "--pack 2" alone fails on the next.
    if (request.level && request.seed) return Fail("--level and --seed exclude each other");
    if (!request.level && !request.seed) return Fail("missing --level or --seed");
    request.pack = *pack;
    return ParsedArguments{request, {}};
}
