#pragma once

#include "engine/Application.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace platform::headless {
class HeadlessBackend;
}

namespace tools {

// The app the runner plays, defined by the app library the program links:
// the game (`quillmoor_runner_app`), the gallery or the small sample app.
std::unique_ptr<engine::ApplicationDelegate> CreateRunnerApplication();

// What a game adds to the runner: options that start straight into a screen
// and commands that play the callbacks of the platform around the app.
class RunnerExtension {
  public:
    virtual ~RunnerExtension() = default;
    // Checks a start option ("--level", "--endless") and its value before
    // anything runs; returns the reason it is bad, or nothing.
    virtual std::optional<std::string> checkStartOption(const std::string& option, const std::string& value) const = 0;
    // Right after launch: opens what a checked start option asks for.
    virtual void openStartOption(const std::string& option, const std::string& value) = 0;
    // Plays the app's advertisement callback: an interstitial has loaded, or
    // loading one has failed.
    virtual void playAdCallback(bool loaded) = 0;
    // Before launch: where the app's warnings for the person running it go
    // (a save file that cannot be read or saved, progress left unsaved at
    // exit), as lines that start with `program`; null once the app has ended.
    virtual void reportWarningsTo(std::ostream* err, const std::string& program) = 0;
};

// The extension of the app CreateRunnerApplication makes; null when it has
// none (the sample app, the gallery).
std::unique_ptr<RunnerExtension> CreateRunnerExtension();

// Gives the backend a way to render frames into PNG files for "screenshot",
// defined by the painter library the program links: the desktop backend's
// software painter (`quillmoor_frame_painter`), or a stub that installs
// nothing (`quillmoor_no_frame_painter`; screenshot then reports that no
// drawing backend is linked).
void InstallFramePainter(platform::headless::HeadlessBackend& backend);

} // namespace tools
