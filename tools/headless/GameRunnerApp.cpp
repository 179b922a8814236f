/*
 * Plugs the game into the script runner: AppDelegate as the application, and an extension for
 * start options, ad callbacks and warnings. A start option is parsed twice, first to check it
 * before the app exists and again to open it after launch, so the extension keeps no state between
 * the two calls.
 */
#include "data/AppGameData.h"
#include "engine/Log.h"
#include "runtime/AdFlags.h"
#include "shell/AppDelegate.h"
#include "shell/DeepLink.h"
#include "tools/headless/RunnerSeams.h"

namespace tools {

namespace {

// The game's start options are its deep links; the ad commands stand in for
// the Java activity's two callbacks.
class GameRunnerExtension : public RunnerExtension {
  public:
    std::optional<std::string> checkStartOption(const std::string& option, const std::string& value) const override {
        auto parsed = parse(option, value);
        if (auto* reason = std::get_if<std::string>(&parsed)) return *reason;
        return std::nullopt;
    }

    void openStartOption(const std::string& option, const std::string& value) override {
        auto parsed = parse(option, value);
        // A value that does not parse is ignored here; RunHeadless has already refused it through
        // checkStartOption.
        if (auto* link = std::get_if<shell::DeepLink>(&parsed)) shell::OpenDeepLink(*link);
    }

    void playAdCallback(bool loaded) override {
        if (loaded) {
            engine::LogDebug("method call - NativeOnAdLoaded ...from java");
            ads::OnInterstitialLoaded();
        } else {
            engine::LogDebug("method call - NativeononAdFailedToLoad ...from java");
            ads::OnInterstitialFailed();
        }
    }

    void reportWarningsTo(std::ostream* err, const std::string& program) override {
        if (err == nullptr) {
            AppGameData::SetWarningLog(nullptr);
            return;
        }
        // The sink holds the bare stream pointer, so the caller must pass nullptr before the
        // stream goes away.
        AppGameData::SetWarningLog(
            [err, program](const std::string& line) { *err << program << ": " << line << "\n"; });
    }

  private:
    static std::variant<shell::DeepLink, std::string> parse(const std::string& option, const std::string& value) {
        if (option == "--level") return shell::ParseLevelLink(value);
        if (option == "--endless") return shell::ParseEndlessLink(value);
        // Becomes the string side of the variant, which checkStartOption returns as the reason.
        return "unknown start option \"" + option + "\"";
    }
};

} // namespace

std::unique_ptr<engine::ApplicationDelegate> CreateRunnerApplication() { return std::make_unique<AppDelegate>(); }

std::unique_ptr<RunnerExtension> CreateRunnerExtension() { return std::make_unique<GameRunnerExtension>(); }

} // namespace tools
