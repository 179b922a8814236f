/*
 * Checks what the headless backend records when the engine drives it, how file lookup and the
 * writable folder behave, and which pictures the backend refuses. The first test goes through the
 * Director singleton, while the others use a FileUtils or a backend of their own. Tests that catch
 * log lines install a sink that refers to a local vector, so they put an empty sink back before
 * that vector goes away.
 */
#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/engine/PngFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace platform::headless;

TEST(HeadlessBackendTest, KeepsSoundsUrlsAndTheLastFrame) {
    // Drops any Director left by an earlier test, so the audio and view state start fresh.
    engine::Director::Destroy();
    HeadlessBackend backend({450, 800});
    engine::Director& d = engine::Director::Get();
    d.setBackend(&backend);
    EXPECT_EQ(d.getView()->getFrameSize(), engine::Size(450, 800));
    auto& audio = d.getAudio();
    audio.preload("sound_take.ogg");
    const int a = audio.play2d("sound_take.ogg");
    const int b = audio.play2d("sound_victory2.ogg", true, 0.5f);
    EXPECT_NE(a, b);
    ASSERT_EQ(backend.soundsPlayed().size(), 2u);
    EXPECT_EQ(backend.soundsPlayed()[1].path, "sound_victory2.ogg");
    EXPECT_TRUE(backend.soundsPlayed()[1].loop);
    // Playing a sound does not count as preloading it: the second file was played without a
    // preload and is missing here.
    EXPECT_EQ(backend.soundsPreloaded(), (std::vector<std::string>{"sound_take.ogg"}));
    audio.pauseAll();
    EXPECT_TRUE(backend.soundsPaused());
    audio.resumeAll();
    audio.stopAll();
    EXPECT_TRUE(backend.soundsPlaying().empty());
    EXPECT_TRUE(d.openURL("market://details?id=quillmoor"));
    EXPECT_EQ(backend.urlsOpened().size(), 1u);

    d.runWithScene(engine::Scene::create());
    d.mainLoop();
    d.mainLoop();
    EXPECT_EQ(backend.framesDrawn(), 2u);
    EXPECT_TRUE(backend.lastFrame().quads.empty());
    audio.end();
    EXPECT_EQ(audio.play2d("after.ogg"), engine::AudioEngine::kInvalidId);
    // The Director holds a pointer to the local backend, so it is destroyed while that backend
    // still exists.
    engine::Director::Destroy();
}

TEST(HeadlessBackendTest, WritablePathEndsWithASeparator) {
    TempDir dir;
    engine::FileUtils files;
    files.setWritablePath(dir.path().string());
    EXPECT_EQ(files.getWritablePath(), dir.withSeparator());
    // The first path came without a trailing separator and gained one; this one already has it and
    // must not get a second.
    files.setWritablePath((dir.path() / "sub").string() + "/");
    EXPECT_EQ(files.getWritablePath(), dir.withSeparator() + "sub/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "sub")) << "created on first use";
}

TEST(HeadlessBackendTest, WithoutAPathFromThePlatformThereIsNoWritableFolder) {
    TempDir home;
    const char* saved = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned; the null
    // check on saved later tells an unset HOME from an empty one.
    const std::string oldHome = saved ? saved : "";
    // HOME points at an empty folder, so a fallback that created something there would show up as
    // an entry.
    setenv("HOME", home.path().c_str(), 1);
    engine::FileUtils files;
    EXPECT_EQ(files.getWritablePath(), "");
    saved ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "no folder of the engine's own in the home folder";
}

TEST(HeadlessBackendTest, AssetsAreFoundAlongSearchPathsInOrder) {
    TempDir first, second;
    // The same name in both folders shows which one wins: "1" can only come from the first search
    // path.
    first.write("a.txt", {'1'});
    second.write("a.txt", {'2'});
    second.write("b.txt", {'3'});
    engine::FileUtils files;
    files.setSearchPaths({first.path().string(), second.path().string()});
    EXPECT_EQ(files.getDataFromFile("a.txt"), std::optional<std::string>("1"));
    EXPECT_EQ(files.getDataFromFile("b.txt"), std::optional<std::string>("3"));
    EXPECT_EQ(files.fullPathForFilename("b.txt"), second.withSeparator() + "b.txt");
    EXPECT_FALSE(files.getDataFromFile("c.txt"));
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST(HeadlessBackendTest, PicturesAboveTheSizeLimitGiveTheEmptyTextureAndOneLogLine) {
    TempDir dir;
    // The limit applies to a side, not to the area, and 4096 itself is still accepted. The 4097 x
    // 8 picture has just 32776 pixels and is refused for its width.
    WritePngHeader(dir, "limit.png", 4096, 4096);
    WritePngHeader(dir, "wide.png", 4097, 8);
    WritePngHeader(dir, "huge.png", 24000, 24000);
    std::vector<std::string> log;
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    HeadlessBackend backend({450, 800});
    EXPECT_EQ(backend.loadTexture((dir.path() / "limit.png").string()).pixelWidth, 4096);
    EXPECT_TRUE(log.empty());
    for (const char* name : {"wide.png", "huge.png"}) {
        // Cleared on each round so that the count below covers a single load.
        log.clear();
        const std::string path = (dir.path() / name).string();
        EXPECT_EQ(backend.loadTexture(path).handle, 0u) << name;
        ASSERT_EQ(log.size(), 1u) << name;
        EXPECT_NE(log[0].find("cannot load picture " + path + ": it is "), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("above the limit of 4096 on a side"), std::string::npos) << log[0];
    }
    engine::SetLogSink({});
}

TEST(HeadlessBackendTest, OnlyPngFilesGiveTextures) {
    TempDir dir;
    std::vector<std::string> log;
    engine::SetLogSink([&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    HeadlessBackend backend({450, 800});
    for (const std::string& name : WriteForeignPictureHeaders(dir)) {
        log.clear();
        const std::string path = (dir.path() / name).string();
        EXPECT_EQ(backend.loadTexture(path).handle, 0u) << name;
        // Comparing the whole vector checks the wording and also that the refusal logs exactly one
        // line.
        EXPECT_EQ(log, std::vector<std::string>{"cannot load picture " + path + ": not a PNG file"});
    }
    engine::SetLogSink({});
}
