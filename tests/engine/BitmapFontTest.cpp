/*
 * Checks the parser of text bitmap fonts, the labels laid out from them and the lookup of asset
 * files. The parser tests hand text straight to ParseBitmapFont and read either the font or the
 * error. The label tests go through files: the fixture writes fonts into a temporary folder, adds
 * it to the search paths and collects log lines, and the tests then compare sizes and the quads
 * the backend recorded for the last frame. One font text, kFont, serves both groups, so changing a
 * number in it changes expected values throughout.
 */
#include "EngineFixture.h"
#include "PngFixture.h"

#include "engine/Log.h"
#include "engine/nodes/Label.h"
#include "engine/resources/AssetSource.h"
#include "engine/resources/BitmapFont.h"

#include <cstring>
#include <map>
#include <optional>

using namespace engine;

namespace {

// The layout tests count on these numbers: A advances 22, B 20, the pair A then B moves 3 closer,
// and a line is 40 high. The page name holds a space, so it reads correctly only if quotes are
// honoured, and the line for B alone ends in CR LF.
const char* const kFont =
    "info face=\"Mandala Sans\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1 packed=0\n"
    "page id=0 file=\"font page.png\"\n"
    "chars count=3\n"
    "char id=65   x=10  y=20  width=20  height=30  xoffset=1  yoffset=4  xadvance=22  page=0  chnl=15\n"
    "char id=66   x=40  y=20  width=18  height=30  xoffset=0  yoffset=4  xadvance=20  page=0  chnl=15\r\n"
    "char id=32   x=0   y=0   width=0   height=0   xoffset=0  yoffset=0  xadvance=10  page=0  chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-3\n";

} // namespace

TEST(BitmapFontParseTest, ReadsEveryKindOfLine) {
    const auto result = ParseBitmapFont(kFont);
    // Fatal when there is no font, since the next line dereferences it.
    ASSERT_TRUE(result.font) << result.error;
    const BitmapFont& f = *result.font;
    EXPECT_EQ(f.lineHeight, 40);
    EXPECT_EQ(f.base, 30);
    EXPECT_EQ(f.scaleW, 256);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(f.pages[0], "font page.png");
    ASSERT_TRUE(f.glyph('A'));
    EXPECT_EQ(f.glyph('A')->x, 10);
    EXPECT_EQ(f.glyph('A')->yOffset, 4);
    EXPECT_EQ(f.glyph('B')->xAdvance, 20) << "CR before the newline is accepted";
    // A character the font lacks gives a null pointer, so callers must check before using a glyph.
    EXPECT_EQ(f.glyph('C'), nullptr);
    EXPECT_EQ(f.kerning('A', 'B'), -3);
    // Kerning depends on the order of the pair, and a pair without an entry counts as 0.
    EXPECT_EQ(f.kerning('B', 'A'), 0);
}

TEST(BitmapFontParseTest, MalformedFilesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const char* common = "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1\n";
    // The shortest font accepted here: one common line and a file for its single page. The
    // accepted variants further down build on it or on the common line alone.
    const std::string withCommon = std::string(common) + "page id=0 file=\"a.png\"\n";
    // Errors found on a line begin with its number, counted from 1. Those about the text as a
    // whole have none: a missing common line, a page left without a file, or a binary font. Glyph
    // edges are compared with the page size: x 250 plus width 7 is 257, beyond 256, and y 120 plus
    // height 9 is 129, beyond 128. In echoed values one backslash shows as two, and a number of 50
    // digits is cut to its first 40 and three dots.
    const Case cases[] = {
        {"", "no \"common\" line"},
        {"info face=\"x\"\n", "no \"common\" line"},
        {"common lineHeight=forty\n", "line 1: \"lineHeight\" is not a number: \"forty\""},
        {"common base=3\n", "line 1: missing \"lineHeight\""},
        {"common lineHeight=0 pages=1\n", "line 1: lineHeight out of range"},
        {"common lineHeight=10 pages=100000\n", "line 1: pages out of range"},
        {"page id=0 file=\"a.png\"\n", "line 1: \"page\" before \"common\""},
        {"common lineHeight=10 pages=1\n", "page 0 has no file"},
        {"common lineHeight=10 pages=1\npage id=3 file=\"a.png\"\n", "line 2: page id 3 out of range"},
        {"common lineHeight=10 pages=1\npage id=0 file=\"a.png\n", "line 2: unterminated quoted value of \"file\""},
        {"common lineHeight=10 pages=1\npage id=0 file=\"\"\n", "line 2: page without a file"},
        {"common lineHeight=10 pages=1\npage id=0 file=a.png\nchar id=65 x=1 y=1 width=2\n",
         "line 3: missing \"height\""},
        {"common lineHeight=10 pages=1\npage id=0 file=a.png\nchar id=65 x=1 y=1 width=-2 height=2\n",
         "line 3: char 65 has a rectangle out of range"},
        {"common lineHeight=10 pages=1\npage id=0 file=a.png\nchar id=65 x=1 y=1 width=2 height=2 page=1\n",
         "line 3: char 65 on a page that does not exist"},
        {"common lineHeight=10 pages=1\npage id=0 file=a.png\nchar id=65 x=1 y=1 width=2 height=2 xadvance=3x\n",
         "line 3: \"xadvance\" is not a number: \"3x\""},
        {"common lineHeight=10 pages=1\nkerning first=65 second=66\n", "line 2: missing \"amount\""},
        {"common lineHeight=10 pages=1 stray\n", "line 1: expected key=value after \"stray\""},
        {"BMF\3binary", "binary font files are not supported, only the text form"},
        // A second "common" could drop the page a character was placed on.
        {"common lineHeight=10 pages=2\npage id=0 file=a.png\npage id=1 file=b.png\n"
         "char id=65 x=0 y=0 width=1 height=1 page=1\ncommon lineHeight=10 pages=1\n",
         "line 5: second \"common\" line"},
        // Page files stay in the font's folder.
        {"common lineHeight=10 pages=1\npage id=0 file=\"../../../../etc/passwd\"\n",
         "line 2: page file \"../../../../etc/passwd\" is outside the font's folder"},
        {"common lineHeight=10 pages=1\npage id=0 file=/etc/passwd\n",
         "line 2: page file \"/etc/passwd\" is outside the font's folder"},
        {"common lineHeight=10 pages=1\npage id=0 file=pages/../../a.png\n",
         "line 2: page file \"pages/../../a.png\" is outside the font's folder"},
        {"common lineHeight=10 pages=1\npage id=0 file=..\\a.png\n",
         "line 2: page file \"..\\\\a.png\" is outside the font's folder"},
        // Glyphs lie on their page.
        {"common lineHeight=10 scaleW=256 scaleH=128 pages=1\npage id=0 file=a.png\n"
         "char id=65 x=250 y=0 width=7 height=2\n",
         "line 3: char 65 lies outside its page"},
        {"common lineHeight=10 scaleW=256 scaleH=128 pages=1\npage id=0 file=a.png\n"
         "char id=66 x=0 y=120 width=2 height=9\n",
         "line 3: char 66 lies outside its page"},
        {"common lineHeight=10 scaleW=-1 pages=1\n", "line 1: page size out of range"},
        // Echoed values are escaped and cut.
        {"common lineHeight=\x01\xff\"\n", "line 1: \"lineHeight\" is not a number: \"\\x01\\xff\\\"\""},
        {"common lineHeight=12345678901234567890123456789012345678901234567890\n",
         "line 1: \"lineHeight\" is not a number: \"1234567890123456789012345678901234567890...\""},
    };
    for (const Case& c : cases) {
        const auto result = ParseBitmapFont(c.text);
        EXPECT_FALSE(result.font) << c.text;
        // The whole message is compared, so rewording an error in the parser means changing the
        // table as well.
        EXPECT_EQ(result.error, c.error) << c.text;
    }
    // The mark has to stay a literal of its own: joined to the text in one literal, the c of
    // "common" would be read as a further hex digit of the last escape.
    EXPECT_TRUE(ParseBitmapFont("\xEF\xBB\xBF" + withCommon).font) << "a byte-order mark is skipped";
    EXPECT_TRUE(ParseBitmapFont(withCommon + "unknown tag=1\nchar id=65 x=0 y=0 width=1 height=1 extra=7\n").font)
        << "unknown tags and keys are skipped";
    // The accepted side of the limits above: 250 + 6 is exactly 256 and 120 + 8 exactly 128.
    EXPECT_TRUE(ParseBitmapFont(std::string(common) + "page id=0 file=\"pages/a..b.png\"\n"
                                                      "char id=65 x=250 y=120 width=6 height=8\n")
                    .font)
        << "a subfolder, dots inside a name and a glyph touching the page's far corner are fine";
}

class LabelTest : public EngineTest {
  protected:
    // The base constructor has run by now, so the director can be used, and the members below
    // exist before the first file is written.
    LabelTest() {
        // The length from strlen leaves out the terminating zero, so the file holds the text
        // alone.
        assets.write("mandala.fnt", std::vector<std::uint8_t>(kFont, kFont + std::strlen(kFont)));
        // A common line without any keys, which the parser refuses for its missing lineHeight.
        assets.write("broken.fnt", {'c', 'o', 'm', 'm', 'o', 'n', '\n'});
        // Same size as scaleW and scaleH in kFont.
        WritePngHeader(assets, "font page.png", 256, 128);
        director().getFileUtils().addSearchPath(assets.path().string());
        SetLogSink([this](LogLevel, const std::string& line) { logged.push_back(line); });
    }
    // The sink writes into a member of this fixture, so it is taken out before the fixture goes; a
    // later log line would otherwise reach a destroyed vector.
    void TearDown() override {
        SetLogSink(nullptr);
        EngineTest::TearDown();
    }
    TempDir assets;
    std::vector<std::string> logged;
};

TEST_F(LabelTest, LaysOutGlyphsWithKerningAndSeveralLines) {
    auto scene = runScene();
    auto label = Label::createWithBMFont("mandala.fnt", "AB\nB");
    ASSERT_TRUE(label->hasFont());
    // The wider line sets the width: 22 - 3 + 20 = 39 against 20 for the lone B. Two lines of 40
    // give the height.
    EXPECT_EQ(label->getContentSize(), Size(22 - 3 + 20, 80));
    // With the anchor in the bottom left corner and the label at the origin, quad corners can be
    // read as positions inside the label.
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    frames(1);
    const auto& quads = backend.lastFrame().quads;
    // The line break produces no quad of its own.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].source, Rect(10, 20, 20, 30));
    // 'A' at the top line: top 80, yoffset 4, height 30 → bottom at 46.
    EXPECT_EQ(quads[0].corners[0], Vec2(1, 46));
    EXPECT_EQ(quads[1].corners[0], Vec2(22 - 3, 46)) << "kerning pulls B closer";
    // The second line's top is at 40; less yoffset 4 and height 30 leaves 6.
    EXPECT_EQ(quads[2].corners[0], Vec2(0, 6)) << "second line 40 lower";
}

TEST_F(LabelTest, CentredAlignmentAndColourAndScale) {
    auto scene = runScene();
    auto label = Label::createWithBMFont("mandala.fnt", "AB\nB", TextAlignment::Center);
    label->setAnchorPoint({0, 0});
    label->setColor({255, 150, 150});
    label->setScale(0.5f);
    scene->addChild(label);
    frames(1);
    const auto& quads = backend.lastFrame().quads;
    ASSERT_EQ(quads.size(), 3u);
    // The short line is 20 wide in a label of 39, so it starts at half the difference, 9.5, which
    // the scale turns into 4.75.
    EXPECT_FLOAT_EQ(quads[2].corners[0].x, (39 - 20) / 2.0f * 0.5f);
    // The label's colour has three parts; the quad's fourth, its opacity, stays full.
    EXPECT_EQ(quads[2].color, (Color4B{255, 150, 150, 255}));
}

TEST_F(LabelTest, MissingOrMalformedFontGivesAnEmptyLabelAndOneLogLine) {
    auto scene = runScene();
    auto missing = Label::createWithBMFont("nowhere.fnt", "Hard - 17");
    auto broken = Label::createWithBMFont("broken.fnt", "Bonus");
    // A font that fails to load still yields a label, never null, so callers can use it without a
    // check.
    ASSERT_TRUE(missing);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(missing->hasFont());
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
    scene->addChild(missing);
    scene->addChild(broken);
    frames(1);
    EXPECT_TRUE(backend.lastFrame().quads.empty());
    // Compared after a frame was drawn: one line for each font, in the order the labels were
    // created, and none added by drawing.
    EXPECT_EQ(logged, (std::vector<std::string>{"font \"nowhere.fnt\": file not found",
                                                "font \"broken.fnt\": line 1: missing \"lineHeight\""}));
}

// Assets of an app package: only the names it holds, counting what is asked.
class PackageAssets : public AssetSource {
  public:
    std::map<std::string, std::string> files;
    // Mutable because both lookups are const and still record the name; a name is recorded whether
    // or not the package holds it.
    mutable std::vector<std::string> asked;
    bool contains(const std::string& name) const override {
        asked.push_back(name);
        return files.count(name) != 0;
    }
    std::optional<std::string> read(const std::string& name) const override {
        asked.push_back(name);
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

TEST_F(LabelTest, AssetsNoFolderHoldsComeFromTheAssetSourceByTheirName) {
    // Declared in the test, so it is gone before TearDown runs; the file utilities must have let
    // go of it by then.
    PackageAssets package;
    package.files["packed.fnt"] = kFont;
    package.files["mandala.fnt"] = "the folder's copy wins";
    package.files["sound/click.ogg"] = "ogg";
    FileUtils& files = director().getFileUtils();
    files.setAssetSource(&package);

    // A packed asset has no path in the file system, so its plain name stands in for one and can
    // be passed on to readers.
    EXPECT_EQ(files.fullPathForFilename("packed.fnt"), "packed.fnt");
    // The search path comes before the package, although both hold this name; the differing
    // contents let the read below show which was used.
    EXPECT_EQ(files.fullPathForFilename("mandala.fnt"), assets.path().string() + "/mandala.fnt");
    // Found nowhere, a file gives an empty path here but no value when read, which keeps it
    // distinct from an empty file.
    EXPECT_EQ(files.fullPathForFilename("absent.png"), "");
    EXPECT_EQ(files.getDataFromFile("sound/click.ogg"), "ogg");
    EXPECT_EQ(files.getDataFromFile("mandala.fnt"), std::string(kFont));
    EXPECT_EQ(files.getDataFromFile("absent.png"), std::nullopt);
    package.asked.clear();
    // The package does hold "packed.fnt", so cutting the folder off and asking for the rest would
    // wrongly succeed.
    EXPECT_EQ(files.fullPathForFilename("/abs/packed.fnt"), "");
    EXPECT_EQ(files.getDataFromFile("/abs/packed.fnt"), std::nullopt);
    EXPECT_TRUE(package.asked.empty()) << "absolute paths are never package names";

    // The font text comes from the package, which has no "font page.png"; that file lies only in
    // the folder, so one label draws on both places.
    auto label = Label::createWithBMFont("packed.fnt", "AB");
    EXPECT_TRUE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size(22 - 3 + 20, 40));
    director().getAudio().play2d("sound/click.ogg", false, 1);
    ASSERT_EQ(backend.soundsPlayed().size(), 1u);
    // The audio backend receives the plain package name, so it has to be able to open such names
    // itself.
    EXPECT_EQ(backend.soundsPlayed()[0].path, "sound/click.ogg");
    // Ends the use of the local package while it is still alive.
    files.setAssetSource(nullptr);
    // The same name was found earlier in this test, so an answer kept from then would show up
    // here.
    EXPECT_EQ(files.fullPathForFilename("packed.fnt"), "");
}
