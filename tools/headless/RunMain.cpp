/*
 * Plays a script against an app on a headless backend. RunHeadless first checks everything it can
 * without an app: arguments, script file, syntax, start option and the script's commands. Only
 * then does it create the backend, the folder for the app's files and a fresh director, install
 * the app and hand the parsed script to ScriptRunner. The application and the extension come from
 * the RunnerSeams functions, so the same code serves the game and the gallery. Teardown runs in a
 * fixed order, the app before the director and both before the backend.
 */
#include "tools/headless/RunMain.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "text/EchoText.h"
#include "text/NumberText.h"
#include "platform/headless/HeadlessBackend.h"
#include "tools/headless/RunnerSeams.h"
#include "tools/headless/Script.h"
#include "tools/headless/ScriptRunner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tools {

namespace {

constexpr const char* kUsageOptions = " [--size WxH] [--assets DIR] [--writable DIR] "
                                      "[--level PACK:LEVEL | --endless PACK:SEED] SCRIPT";

// startOption and startValue are set together, so testing startOption alone is enough.
struct Options {
    engine::Size frame{450, 800};
    std::vector<std::string> assets;
    std::string writable;
    std::string startOption; // "--level" or "--endless", or empty
    std::string startValue;
    std::string script;
};

// An argument as error lines show it: quoted, escaped and cut.
std::string Shown(const std::string& word) { return text::EchoQuoted(word); }

// Fills `o`, or returns the reason the arguments are bad.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value and returns a pointer into `args`, or nullptr when the option
        // is the last word. `a` still refers to the option itself afterwards, which the messages
        // below rely on.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)name;
            return &args[++i];
        };
        if (a == "--size") {
            const std::string* v = value("--size");
            if (!v) return std::string("--size needs a value like 450x800");
            const std::optional<text::FrameSizeText> size = text::ParseFrameSize(*v);
            if (!size) return "bad --size " + Shown(*v) + " (expected WxH, e.g. 450x800)";
            o.frame = engine::Size(float(size->width), float(size->height));
        } else if (a == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return std::string("--assets needs a folder");
            o.assets.push_back(*v);
        } else if (a == "--writable") {
            const std::string* v = value("--writable");
            if (!v) return std::string("--writable needs a folder");
            o.writable = *v;
        } else if (a == "--level" || a == "--endless") {
            const std::string* v = value(a.c_str());
            if (!v) return a + (a == "--level" ? " needs PACK:LEVEL" : " needs PACK:SEED");
            // Refuses a repeated option as well as one of each.
            if (!o.startOption.empty()) return "only one of --level and --endless, once";
            o.startOption = a;
            o.startValue = *v;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + Shown(a);
        } else if (o.script.empty()) {
            o.script = a;
        } else {
            return "more than one script given";
        }
    }
    if (o.script.empty()) return std::string("no script given");
    return std::nullopt;
}

// The whole script file, or the reason it cannot be read. Only regular files
// count: a directory cannot be read and a FIFO would block the run.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& text) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang right here, before its type
    // could be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string(std::strerror(errno));
    struct stat info {};
    std::optional<std::string> problem;
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "it is a directory" : "not a regular file";
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A read interrupted by a signal is tried again. Otherwise 0 means the end of the file
            // and a negative count an error; both leave the loop, but only the error sets
            // `problem`.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) problem = std::strerror(errno);
            if (got <= 0) break;
            text.append(buffer, std::size_t(got));
        }
    }
    (void)::close(fd); // read only
    // The reason was copied into a string before the close, which may change errno. After a read
    // error `text` can hold part of the file, so callers must look at the result first.
    return problem;
}

// A folder for the app's files that lives as long as the run; `error()`
// says why there is none.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
        if (ec) {
            error_ = "no temporary folder: " + ec.message();
            return;
        }
        std::string pattern = (temporary / "quillmoor-run-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a buffer of our own that can be
        // changed.
        if (::mkdtemp(pattern.data()) == nullptr) {
            error_ =
                "cannot make a folder in " + text::EchoQuoted(temporary.string(), 200) + ": " + std::strerror(errno);
            return;
        }
        // Set only once the folder exists, so the destructor removes nothing that this object did
        // not create.
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // A folder that cannot be removed is left behind, as an exception must not leave a
        // destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    std::string path_;
    std::string error_;
};

} // namespace

int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::string& program) {
    Options options;
    if (auto problem = ParseOptions(args, options)) {
        err << program << ": " << *problem << "\nusage: " << program << kUsageOptions << "\n";
        return ScriptRunner::kError;
    }
    std::string text;
    if (auto problem = ReadScriptFile(options.script, text)) {
        err << program << ": cannot read script " << text::EchoQuoted(options.script, 200) << ": " << *problem << "\n";
        return ScriptRunner::kError;
    }
    auto parsed = ParseScript(text);
    // Printed as script, line and reason, so the message points into the script and not at the
    // program.
    if (auto* bad = std::get_if<ParseError>(&parsed)) {
        err << options.script << ":" << bad->line << ": " << bad->reason << "\n";
        return ScriptRunner::kError;
    }

    // May be null, as it is for the gallery, so later uses test it first.
    std::unique_ptr<RunnerExtension> extension = CreateRunnerExtension();
    if (!options.startOption.empty()) {
        if (!extension) {
            err << program << ": " << options.startOption << ": this app has no levels to open\n";
            return ScriptRunner::kError;
        }
        if (auto problem = extension->checkStartOption(options.startOption, options.startValue)) {
            err << program << ": " << options.startOption << ": " << *problem << "\n";
            return ScriptRunner::kError;
        }
    }
    // Checked before the app starts, so a script refused here has no side effects.
    if (auto problem = ScriptRunner::CheckScript(std::get<Script>(parsed), extension.get())) {
        err << options.script << ":" << *problem << "\n";
        return ScriptRunner::kError;
    }

    platform::headless::HeadlessBackend backend(options.frame);
    InstallFramePainter(backend);
    // The app's files go to the given folder, else to a scratch one made only then.
    std::optional<ScratchFolder> scratch;
    if (options.writable.empty()) {
        // Built in place because a copy would share the path, and the first of the two to be
        // destroyed would delete the folder.
        scratch.emplace();
        if (!scratch->error().empty()) {
            err << program << ": no scratch folder for the app's files (" << scratch->error()
                << "); give --writable DIR\n";
            return ScriptRunner::kError;
        }
    }
    // Drops a director left by an earlier run in this process, so that no search paths or scenes
    // carry over.
    engine::Director::Destroy();
    engine::Director& director = engine::Director::Get();
    for (const auto& folder : options.assets) director.getFileUtils().addSearchPath(folder);
#ifdef QUILLMOOR_ASSET_DIR
    // Added after the given folders and even when there are some, so --assets adds to the built-in
    // folder and does not replace it.
    director.getFileUtils().addSearchPath(QUILLMOOR_ASSET_DIR);
#endif
    director.getFileUtils().setWritablePath(scratch ? scratch->path() : options.writable);
    director.setBackend(&backend);

    int status = ScriptRunner::kOk;
    {
        ScriptRunner runner(backend, out, err, options.script, extension.get());
        // Connected before the app is installed, so warnings given during launch are reported too.
        if (extension) extension->reportWarningsTo(&err, program);
        engine::ApplicationOwner::Install(CreateRunnerApplication());
        if (!engine::ApplicationOwner::Current()->onLaunchFinished()) {
            err << program << ": the app did not start\n";
            // Sets the status instead of returning, so a failed launch still passes through the
            // teardown below.
            status = ScriptRunner::kError;
        } else {
            // `extension` is not null here: a start option without one was refused above.
            if (!options.startOption.empty()) extension->openStartOption(options.startOption, options.startValue);
            status = runner.run(std::get<Script>(parsed));
        }
        // The app goes while the director still exists, and the director while the backend it
        // points to does. The warning log is disconnected last, so warnings from the app's exit
        // still reach `err`.
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        if (extension) extension->reportWarningsTo(nullptr, program);
    }
    return status;
}

} // namespace tools
