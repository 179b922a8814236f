// The asset gallery played by the script runner, screenshots drawn offscreen:
// every page gives a PNG of the frame size that shows real content.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/common/PngSize.h"
#include "tests/support/TempDir.h"
#include "tools/gallery/GalleryScene.h"
#include "tools/headless/RunMain.h"

namespace {

// The defaults stand for a picture that could not be loaded: 0 colours and a share of 1 fail both
// content checks, so a missing file counts as blank.
struct PictureStats {
    std::size_t colours = 0;
    double dominantShare = 1; // share of the most common colour
};

// Counts how often each pixel value occurs. In a 450x800 picture of 360000 pixels, a colour
// covering 90000 of them gives a share of 0.25 if no other covers more.
PictureStats stats(const std::string& file) {
    PictureStats out;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return out;
    }
    // One fixed 32-bit format, so that a pixel can be read as a single Uint32 whatever the PNG
    // held. Alpha is part of the value: the same colour at two opacities counts twice.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::map<Uint32, std::size_t> counts;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding after the last pixel, so the row is found
        // by byte offset before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            ++counts[row[x]];
        }
    }
    std::size_t most = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
    }
    out.colours = counts.size();
    out.dominantShare = static_cast<double>(most) / static_cast<double>(s->w * s->h);
    SDL_FreeSurface(s);
    return out;
}

// One script walks the whole gallery in a single run: two frames, a shot, then a tap to turn the
// page. The tap after the last shot affects no picture.
TEST(GalleryScreenshot, TheScriptRunnerScreenshotsEveryPageAsAFrameSizedPictureWithContent) {
    TempDir dir;
    std::string script;
    for (int page = 0; page < gallery::kPageCount; ++page) {
        // A tap anywhere shows the next page.
        script += "frames 2\nscreenshot " + (dir.path() / ("page" + std::to_string(page) + ".png")).string() +
                  "\ntap 160 300\n";
    }
    const std::string scriptFile = (dir.path() / "gallery.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the runner opens it.
    std::ofstream(scriptFile) << script;
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunHeadless({"--assets", QUILLMOOR_ASSETS_DIR, scriptFile}, out, err), 0) << err.str();

    // Stands in for comparing the pictures: if a tap did nothing, two shots of the same page would
    // give the same count and the set would come out smaller than kPageCount. It also means that
    // two pages with equally many colours fail.
    std::set<std::size_t> colourCounts;
    for (int page = 0; page < gallery::kPageCount; ++page) {
        const std::string file = (dir.path() / ("page" + std::to_string(page) + ".png")).string();
        const auto size = platform::ReadPngSize(file);
        ASSERT_TRUE(size.has_value()) << file;
        EXPECT_EQ(size->width, 450);
        EXPECT_EQ(size->height, 800);
        const PictureStats s = stats(file);
        EXPECT_GT(s.colours, 1000u) << "page " << page << " looks blank";
        EXPECT_LT(s.dominantShare, 0.5) << "page " << page << " is mostly one colour";
        colourCounts.insert(s.colours);
    }
    EXPECT_EQ(colourCounts.size(), static_cast<std::size_t>(gallery::kPageCount)) << "the tap did not turn the page";
}

TEST(GalleryScreenshot, FollowsTheWindowSizeGiven) {
    TempDir dir;
    const std::string shot = (dir.path() / "wide.png").string();
    const std::string scriptFile = (dir.path() / "s.txt").string();
    std::ofstream(scriptFile) << "frames 1\nscreenshot " << shot << "\n";
    std::ostringstream out, err;
    ASSERT_EQ(tools::RunHeadless({"--size", "600x800", "--assets", QUILLMOOR_ASSETS_DIR, scriptFile}, out, err), 0)
        << err.str();
    const auto size = platform::ReadPngSize(shot);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 600);
    EXPECT_EQ(size->height, 800);
    EXPECT_GT(stats(shot).colours, 1000u);
}

TEST(GalleryScreenshot, AScreenshotThatCannotBeWrittenEndsTheRunWithTheReason) {
    TempDir dir;
    const std::string scriptFile = (dir.path() / "s.txt").string();
    // A FIFO in the picture's place: refused at once, where writing to it would wait for a reader.
    const std::string fifo = (dir.path() / "shot.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(scriptFile) << "frames 1\nscreenshot " << fifo << "\nlog\n";
    std::ostringstream out, err;
    EXPECT_EQ(tools::RunHeadless({"--assets", QUILLMOOR_ASSETS_DIR, scriptFile}, out, err), 2);
    // The 2 is the script line of the screenshot command, counted from 1. The whole error text is
    // compared, so any further output on err would fail too.
    EXPECT_EQ(err.str(), scriptFile + ":2: screenshot " + fifo + ": cannot write " + fifo + ": not a regular file\n");
}

} // namespace
