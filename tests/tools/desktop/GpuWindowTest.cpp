// The desktop program in a real X window (Xvfb) with --renderer gpu: the GPU
// painter on the OpenGL ES context SDL made draws the main menu, and its
// screenshot, read back from the GPU, matches the software painter's block
// by block.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/PngDecoder.h"
#include "tests/platform/gles2/FrameCompare.h"
#include "tests/support/TempDir.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string log;
    tests::RgbaImage shot;
};

// Past the splash (two seconds) and the fade into the main menu.
constexpr int kFrames = 200;

ProgramRun runInXvfb(const TempDir& dir, const std::string& renderer) {
    const std::string png = (dir.path() / (renderer + ".png")).string();
    const std::string log = (dir.path() / (renderer + ".log")).string();
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x1024x24' '" QUILLMOOR_DESKTOP_EXE
                                "' --renderer " +
                                renderer + " --frames " + std::to_string(kFrames) + " --save-dir '" +
                                dir.path().string() + "' --screenshot '" + png + "' > '" + log + "' 2>&1";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    run.log = text.str();
    platform::Picture picture;
    if (platform::LoadPngPixels(png, picture)) {
        run.shot = {picture.width, picture.height, std::move(picture.rgba)};
    }
    return run;
}

TEST(DesktopGpuWindow, DrawsTheMainMenuAsTheSoftwarePainterDoes) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is missing (Debian: xvfb, xauth)";
    }
    TempDir dir;
    const ProgramRun gpu = runInXvfb(dir, "gpu");
    ASSERT_EQ(gpu.status, 0) << gpu.log;
    EXPECT_NE(gpu.log.find("window: drawing with the GPU painter"), std::string::npos) << gpu.log;
    const ProgramRun software = runInXvfb(dir, "software");
    ASSERT_EQ(software.status, 0) << software.log;
    EXPECT_NE(software.log.find("window: drawing with the software painter"), std::string::npos) << software.log;
    ASSERT_EQ(gpu.shot.width, 450);
    ASSERT_EQ(gpu.shot.height, 800);
    const tests::FrameComparison result = tests::CompareFrames(software.shot, gpu.shot);
    EXPECT_TRUE(result.failing.empty()) << result.summary() << "; pictures in "
                                        << tests::WriteFramePictures("gles2-frame-diffs", "desktop-main-menu",
                                                                     software.shot, gpu.shot);
}

} // namespace
