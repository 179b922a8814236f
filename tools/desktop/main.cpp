// quillmoor: the game on a Linux desktop, from the splash screen (or straight
// into a level); the asset gallery behind --gallery.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/AppDelegate.h"
#include "shell/DeepLink.h"
#include "tools/desktop/DesktopOptions.h"
#include "tools/desktop/GlLibraries.h"
#include "tools/gallery/GalleryApp.h"

namespace {

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    desktop::Options options;
    if (std::string error = desktop::parseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "quillmoor: %s\n%s", error.c_str(), desktop::kUsage);
        return 2;
    }
    if (options.help) {
        (void)std::fputs(desktop::kUsage, stdout);
        return 0;
    }
    // Checked before a window opens, so a bad link changes nothing.
    std::variant<shell::DeepLink, std::string> link = std::string();
    if (!options.startOption.empty()) {
        if (options.gallery) {
            return fail("--gallery has no levels to open", 2);
        }
        link = options.startOption == "--level" ? shell::ParseLevelLink(options.startValue)
                                                : shell::ParseEndlessLink(options.startValue);
        if (auto* reason = std::get_if<std::string>(&link)) {
            return fail(options.startOption + ": " + *reason, 2);
        }
    }
    const std::string assets = desktop::findAssets(argv[0], options.assets);
    if (assets.empty()) {
        return fail("cannot find the assets folder (give --assets DIR)", 1);
    }
    std::string saveError;
    const std::string saveDir = desktop::saveDirectory(options.saveDir, saveError);
    if (saveDir.empty()) {
        return fail(saveError, 2);
    }
    if (!options.verbose) {
        // The game's debug lines are for --verbose; warnings and errors always show.
        engine::SetLogSink([](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Debug) {
                std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(level), line.c_str());
            }
        });
    }

    platform::sdl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.renderer = options.renderer;
    platform::sdl::SdlBackend backend(window);
    if (!backend.error().empty()) {
        return fail(backend.error(), 1);
    }

    desktop::KeepGlLibrariesLoaded();

    engine::Director& director = engine::Director::Get();
    director.getFileUtils().addSearchPath(assets);
    director.getFileUtils().setWritablePath(saveDir);
    director.setBackend(&backend);
    if (options.gallery) {
        engine::ApplicationOwner::Install(gallery::makeGalleryApp());
    } else {
        engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
    }
    int status = 0;
    if (!engine::ApplicationOwner::Current()->onLaunchFinished()) {
        std::fprintf(stderr, "quillmoor: the app did not start\n");
        status = 1;
    } else {
        if (auto* start = std::get_if<shell::DeepLink>(&link)) {
            shell::OpenDeepLink(*start);
        }
        if (options.frames > 0) {
            // A fixed number of frames (for measurements and checks), then the end.
            for (int i = 0; i < options.frames && backend.waitForNextFrame() && !director.hasEnded(); ++i) {
                director.mainLoop();
            }
        } else {
            director.runUntilEnded();
        }
    }
    if (status == 0 && !options.screenshot.empty()) {
        std::string error;
        if (!backend.saveFrameAsPng(options.screenshot, error)) {
            std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
            status = 1;
        }
    }
    // Closing the window ends the app the normal way: the delegate goes first,
    // so its exit work (saving) runs while the engine is still up.
    engine::ApplicationOwner::Destroy();
    engine::Director::Destroy();
    engine::SetLogSink({});
    return status;
}
