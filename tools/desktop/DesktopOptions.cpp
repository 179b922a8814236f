/*
 * Turns the command line into an Options value and settles which folder pictures are read from and
 * which one saves go to. Parsing stops at the first bad argument and returns a message, with an
 * empty string for success; it does not touch the disk. The two folder functions work the other
 * way round: they return the path, and an empty string means failure. Both take an empty `given`
 * as no choice made and then try their defaults in order. Only the save folder is created when
 * missing.
 */
#include "tools/desktop/DesktopOptions.h"

#include "text/EchoText.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace desktop {

namespace {

// A value as error lines show it: quoted, escaped and cut when long.
std::string Shown(const std::string& value, std::size_t limit = 40) { return text::EchoQuoted(value, limit); }

// Accepts a whole decimal number only: from_chars skips no spaces, takes no plus sign and reports
// overflow, and the end check refuses trailing text. `out` may be written even on failure: "12a"
// stores 12 and returns false.
bool parseInt(const std::string& s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Creates the folder and whatever of its parents is missing, each readable by
// its owner only: anyone who can open the save folder could hold its lock and
// stall every save. Folders that are there already keep their modes.
void createPrivately(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing folder or an empty path ends the recursion.
    if (fs::exists(dir, ec) || dir.empty()) return;
    // Parents come first because create_directory makes a single level. The comparison stops at a
    // root, which is its own parent.
    if (dir.has_parent_path() && dir.parent_path() != dir) createPrivately(dir.parent_path());
    // create_directory returns true only when it made the folder, so one that another process has
    // just created keeps its mode. Errors are dropped here; saveDirectory checks the outcome.
    if (fs::create_directory(dir, ec)) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
}

} // namespace

// Options given before a bad argument have already been stored, so use `options` only when the
// returned message is empty.
std::string parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advancing i consumes the value, so the loop does not read it again as an option.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--size") {
            if (!value(v)) {
                return "--size needs WxH";
            }
            const std::size_t x = v.find('x');
            int w = 0, h = 0;
            // The missing-x test must come first, since the substr calls depend on x. "450x800"
            // splits into 450 and 800; "1x2x3" fails because "2x3" is not a number.
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                return "bad --size " + Shown(v) + ": expected WxH, each 64 to 8192, e.g. 450x800";
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--frames") {
            if (!value(v) || !parseInt(v, options.frames) || options.frames < 1) {
                return "bad --frames: expected a positive number";
            }
        } else if (arg == "--assets") {
            if (!value(options.assets)) {
                return "--assets needs a folder";
            }
        } else if (arg == "--renderer") {
            if (!value(v) || !platform::sdl::parseRendererRequest(v, options.renderer)) {
                return "bad --renderer: expected auto, software or gpu";
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) {
                return "--screenshot needs a file name";
            }
        } else if (arg == "--save-dir") {
            // An empty name is refused because saveDirectory would read it as not given and pick a
            // default folder.
            if (!value(options.saveDir) || options.saveDir.empty()) {
                return "--save-dir needs a folder";
            }
        } else if (arg == "--level" || arg == "--endless") {
            // startOption doubles as the mark that a start was chosen, so repeating the same
            // option is refused too. The value is kept as raw text and its format is not checked
            // here.
            if (!options.startOption.empty()) {
                return "give only one of --level and --endless";
            }
            if (!value(options.startValue)) {
                return arg + (arg == "--level" ? " needs PACK:LEVEL" : " needs PACK:SEED");
            }
            options.startOption = arg;
        } else if (arg == "--gallery") {
            options.gallery = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            return "unknown argument " + Shown(arg);
        }
    }
    return {};
}

std::string findAssets(const char* argv0, const std::string& given) {
    namespace fs = std::filesystem;
    // One known picture marks a folder as the assets folder. With an error code, exists returns
    // false on trouble and does not throw.
    const auto good = [](const fs::path& p) {
        std::error_code ec;
        return fs::exists(p / "piece.png", ec);
    };
    // A folder named by the user is used or fails; falling back to another would hide a mistyped
    // path.
    if (!given.empty()) {
        return good(given) ? given : std::string();
    }
    std::vector<fs::path> candidates = {fs::path("assets")};
    std::error_code ec;
    // Resolves symbolic links, so the relative step below starts from the real program file. It
    // fails when argv0 does not lead to a file from the current folder, and that candidate is then
    // left out.
    const fs::path exe = fs::canonical(fs::path(argv0), ec);
    if (!ec) {
        // <repo>/build/<preset>/tools/quillmoor → <repo>/assets
        candidates.push_back(exe.parent_path() / "../../../assets");
    }
    candidates.push_back(fs::path(QUILLMOOR_SOURCE_ASSETS));
    for (const fs::path& p : candidates) {
        if (good(p)) {
            return fs::weakly_canonical(p, ec).string();
        }
    }
    return {};
}

// An explicit folder wins, then XDG_DATA_HOME, then HOME. `error` is written only on failure.
std::string saveDirectory(const std::string& given, std::string& error) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!given.empty()) {
        dir = given;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        // Only an absolute value counts: a relative one would put the saves
        // under whatever folder the program was started in.
        dir = fs::path(xdg) / "quillmoor";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = fs::path(home) / ".local/share/quillmoor";
    } else {
        error = "no save folder: set HOME or XDG_DATA_HOME, or give --save-dir DIR";
        return {};
    }
    std::error_code ec;
    createPrivately(dir);
    // This one check covers a failure at any level of the creation, and also a plain file standing
    // at that path.
    if (!fs::is_directory(dir, ec)) {
        error = "cannot use the save folder " + Shown(dir.string(), 400);
        return {};
    }
    std::string path = dir.string();
    // The path is not empty here, as it has just passed the folder check. The closing slash lets a
    // file name be appended directly.
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace desktop
