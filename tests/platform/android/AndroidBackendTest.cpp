/*
 * Tests the Android backend without a device, with a map of assets in place of the Java side and a
 * painter that records picture sizes instead of drawing. A texture load takes bytes from the
 * reader function, decodes them and offers the picture to the painter; failure at any of these
 * steps must give the empty texture. Sounds go to the Java side, and a failed one is logged once.
 * A separate table test checks how Android key codes and meta bits become engine keys.
 */
#include "platform/android/AndroidBackend.h"
#include "platform/android/AndroidKeys.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

using namespace platform::android;

namespace {

// The Java side as a map of assets; sounds fail for names it lacks.
class FakeJava : public JavaSide {
  public:
    // Tests fill this before loading; a name that is absent here has no bytes and cannot be
    // played.
    std::map<std::string, std::string> assets;
    std::vector<std::string> calls;
    bool assetExists(const std::string& name) override { return assets.count(name) != 0; }
    std::optional<std::string> assetBytes(const std::string& name) override {
        // An absent asset gives nullopt, which stays distinct from one that exists but is empty.
        auto it = assets.find(name);
        return it == assets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void preloadSound(const std::string& name) override { calls.push_back("preload " + name); }
    // Every known sound gets the same id, 7; -1 stands for a sound that could not be played.
    int playSound(const std::string& name, bool, float) override { return assets.count(name) ? 7 : -1; }
    void stopSound(int) override {}
    void stopAllSounds() override {}
    void pauseAllSounds() override { calls.push_back("pause"); }
    void resumeAllSounds() override { calls.push_back("resume"); }
    bool openUrl(const std::string& url) override {
        calls.push_back("url " + url);
        return true;
    }
    void quit() override {}
};

// Keeps the size of each picture it accepts under its handle until that is removed, so a test can
// see what the backend has handed over and released.
class RecordingPainter : public platform::SurfacePainter {
  public:
    std::map<engine::TextureHandle, std::pair<int, int>> pictures;
    int largestSide = 4096; // as a GPU's largest texture
    bool start(engine::Size) override { return true; }
    void resize(engine::Size) override {}
    void contextLost() override {}
    bool addPicture(engine::TextureHandle handle, platform::Picture picture, const std::string&) override {
        // Checked before the size limit, so even a picture about to be refused must come with four
        // bytes for each pixel.
        EXPECT_EQ(picture.rgba.size(), std::size_t(picture.width) * std::size_t(picture.height) * 4);
        // A refused picture leaves no entry, so an empty map means that nothing was taken.
        if (picture.width > largestSide || picture.height > largestSide) return false;
        pictures[handle] = {picture.width, picture.height};
        return true;
    }
    void removePicture(engine::TextureHandle handle) override { pictures.erase(handle); }
    void paint(const engine::DrawList&, const engine::View*) override {}
    void stop() override {}
};

// Reads the whole file in binary mode, as text mode could alter bytes on some platforms. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(QUILLMOOR_ASSETS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(AndroidBackendTest, PicturesAreDecodedFromTheBytesTheReaderGivesAndBadOnesAreEmpty) {
    FakeJava java;
    java.assets["company_logo.png"] = ReadAsset("company_logo.png");
    java.assets["not_a_picture.png"] = "GIF89a";
    // A PNG header that claims 100000 × 2 pixels and has nothing behind it.
    std::string huge = ReadAsset("company_logo.png").substr(0, 33);
    // Bytes 16 to 19 of a PNG hold the width, highest byte first: 0x000186A0 is 100000. The 33
    // bytes kept are the 8-byte signature and the 25-byte IHDR chunk, so no pixel data follows.
    huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
    java.assets["huge.png"] = huge;
    std::vector<std::string> logged;
    engine::SetLogSink([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });

    RecordingPainter painter;
    AndroidBackend backend(java, [&](const std::string& path) { return java.assetBytes(path); });
    // Has to come before the first load, as pictures go to this painter. The painter is declared
    // before the backend and so outlives it.
    backend.setPainter(&painter);
    const engine::TextureInfo logo = backend.loadTexture("company_logo.png");
    EXPECT_NE(logo.handle, engine::kNoTexture);
    EXPECT_GT(logo.pixelWidth, 0);
    // The painter must hold the picture under the very handle the backend returned, with the same
    // size.
    EXPECT_EQ(painter.pictures[logo.handle], std::make_pair(logo.pixelWidth, logo.pixelHeight));
    // Three ways to fail: bytes that are no PNG, a header without a picture behind it, and a name
    // the reader does not know.
    for (const char* bad : {"not_a_picture.png", "huge.png", "absent.png"}) {
        const engine::TextureInfo info = backend.loadTexture(bad);
        EXPECT_EQ(info.handle, engine::kNoTexture) << bad;
        EXPECT_EQ(info.pixelWidth, 0) << bad;
    }
    EXPECT_EQ(logged.size(), 3u) << "one line for each bad picture";
    backend.releaseTexture(logo.handle);
    EXPECT_TRUE(painter.pictures.empty());

    EXPECT_EQ(backend.playSound("absent.ogg", false, 1), -1);
    EXPECT_EQ(backend.playSound("absent.ogg", false, 1), -1);
    // Three lines from the pictures and one from the sound, although it was asked for twice.
    EXPECT_EQ(logged.size(), 4u) << "a sound that cannot play is reported once";
    // The sink refers to the local list of lines, so it must be taken out before the test returns.
    // The checks above are EXPECT, not ASSERT, so that a failed one still gets here.
    engine::SetLogSink(nullptr);
}

TEST(AndroidBackendTest, APictureThePainterRefusesIsTheEmptyTexture) {
    FakeJava java;
    java.assets["company_logo.png"] = ReadAsset("company_logo.png");
    RecordingPainter painter;
    // The logo decodes as in the test above, so here the refusal comes from the painter, and the
    // backend must not return a handle for a picture nobody holds.
    painter.largestSide = 8; // a context whose largest texture is smaller than the picture
    AndroidBackend backend(java, [&](const std::string& path) { return java.assetBytes(path); });
    backend.setPainter(&painter);
    const engine::TextureInfo info = backend.loadTexture("company_logo.png");
    EXPECT_EQ(info.handle, engine::kNoTexture);
    EXPECT_EQ(info.pixelWidth, 0);
    EXPECT_TRUE(painter.pictures.empty());
}

TEST(AndroidKeysTest, ThePhonesKeysAsTheEngineKnowsThem) {
    using engine::KeyCode;
    // Meta bit 0x1 is Shift and 0x1000 is Ctrl, so 0x1001 on key 54 must give Z with both
    // modifiers. Several Android keys may share one engine key, as 23 and 66 both give Enter.
    const struct {
        int android;
        int meta;
        KeyCode code;
        std::uint8_t modifiers;
    } cases[] = {
        {19, 0, KeyCode::Up, 0},
        {20, 0, KeyCode::Down, 0},
        {21, 0, KeyCode::Left, 0},
        {22, 0, KeyCode::Right, 0},
        {23, 0, KeyCode::Enter, 0},
        {66, 0, KeyCode::Enter, 0}, // D-pad centre, Enter
        {62, 0, KeyCode::Space, 0},
        {61, 0x1, KeyCode::Tab, engine::kKeyShift},
        {92, 0, KeyCode::PageUp, 0},
        {93, 0, KeyCode::PageDown, 0},
        {54, 0x1001, KeyCode::Z, engine::kKeyShift | engine::kKeyCtrl},
        {53, 0x1000, KeyCode::Y, engine::kKeyCtrl},
        {46, 0, KeyCode::R, 0},
        {96, 0, KeyCode::ButtonA, 0},
        {97, 0, KeyCode::Back, 0},
        {111, 0, KeyCode::Back, 0}, // gamepad B, Escape
        {102, 0, KeyCode::ShoulderLeft, 0},
        {103, 0, KeyCode::ShoulderRight, 0},
        {99, 0, KeyCode::Z, 0},
        {100, 0, KeyCode::Y, 0}, // gamepad X and Y: undo and redo
        {24, 0, KeyCode::None, 0},
        {29, 0, KeyCode::None, 0}, // volume up, A
    };
    for (const auto& c : cases) {
        const platform::android::EngineKey key = platform::android::EngineKeyOf(c.android, c.meta);
        EXPECT_EQ(key.code, c.code) << c.android;
        // For a key the engine does not know, the code None is all that is required; its modifiers
        // are left open.
        if (c.code != KeyCode::None) {
            EXPECT_EQ(key.modifiers, c.modifiers) << c.android;
        }
    }
}
