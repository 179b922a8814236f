// The committed assets against the names, frame grids and pixel layouts the
// game's code relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/common/PngSize.h"

namespace {

// The folder comes in as a macro, and path() adds the slash between it and the file name.
const std::string kDir = QUILLMOOR_ASSETS_DIR;

std::string path(const std::string& name) { return kDir + "/" + name; }

// An unreadable picture gives a value-initialised size instead of ending the test, so the caller's
// own comparison fails, prints the picture's name and the loop moves on to the next one.
platform::PixelSize sizeOf(const std::string& name) {
    const auto size = platform::ReadPngSize(path(name));
    return size ? *size : platform::PixelSize{};
}

// Binary mode keeps the bytes as they are on disk, which the signature checks on the sounds need.
// A file that cannot be opened gives an empty string, not an error, so a caller has to check the
// length or content itself.
std::string readFile(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One sheet: its file name without ".png", the pixels of a single frame, and how many frames lie
// side by side and one above the other.
struct Sheet {
    const char* name;
    int frameWidth, frameHeight, columns, rows;
};

// The sprite sheets the image manager cuts into frames at start-up.
constexpr Sheet kSheets[] = {
    {"standard2", 82, 112, 13, 4},   {"simple2", 82, 112, 8, 2},     {"blue2", 82, 112, 1, 1},
    {"glow2", 82, 112, 1, 1},        {"cardsuit2", 128, 128, 4, 1},  {"cardsuit3", 128, 128, 3, 4},
    {"suitflame2", 128, 128, 4, 1},  {"cardflame2", 128, 128, 1, 1}, {"flame2", 460, 228, 1, 1},
    {"starexplode", 128, 128, 4, 4}, {"piece", 80, 80, 5, 5},
};

TEST(AssetFiles, SheetsHaveThePixelSizeOfTheirFrameGrid) {
    for (const Sheet& s : kSheets) {
        const platform::PixelSize size = sizeOf(std::string(s.name) + ".png");
        // The sheet must fit its grid exactly, with no margin or gap: standard2 has to be 82 * 13
        // = 1066 px wide and 112 * 4 = 448 px high, piece 400 by 400.
        EXPECT_EQ(size.width, s.frameWidth * s.columns) << s.name;
        EXPECT_EQ(size.height, s.frameHeight * s.rows) << s.name;
    }
}

TEST(AssetFiles, EveryPictureTheScreensNameIsAReadablePng) {
    // Names without a numbered or corner series are spelled out here; the loops below append the
    // series, so a new member of a series only needs a wider loop.
    std::vector<std::string> names = {"pieces.png",
                                      "greenfelt.png",
                                      "ads.png",
                                      "applogo.png",
                                      "icon256.png",
                                      "company_logo.png",
                                      "appmainmenu.png",
                                      "apprbuttonurl.png",
                                      "apprbuttonsound.png",
                                      "apprbuttonbackslash.png",
                                      "appbuttonquit.png",
                                      "apprbuttonback.png",
                                      "apprbuttonfind.png",
                                      "apprbuttonpause.png",
                                      "appbuttonok.png",
                                      "appbuttonreplay.png",
                                      "appbuttonmenu.png",
                                      "appbuttonnext.png",
                                      "levelbuttonl.png",
                                      "subbuttonl.png",
                                      "subbuttonc.png",
                                      "check.png",
                                      "infinite.png",
                                      "focusring.png",
                                      "broadcast_startmove.png",
                                      "broadcast_starttime.png",
                                      "broadcast_achieved.png",
                                      "broadcast_firetime.png",
                                      "broadcast_lastchance.png",
                                      "broadcast_bonusscore.png",
                                      "broadcast_levelcomplete.png",
                                      "broadcast_levelfailed.png",
                                      "Tile_ALL.png",
                                      "Tile_E_11_N.png",
                                      "Tile_E_11_S.png",
                                      "Tile_E_12_W.png",
                                      "Tile_E_12_E.png"};
    // Each corner adds one picture to both series, for example Tile_F_20_NW.png and
    // Tile_E_13_NW.png. The edge tiles have one-letter directions and are in the list above.
    for (const char* corner : {"NW", "NE", "SW", "SE"}) {
        names.push_back(std::string("Tile_F_20_") + corner + ".png");
        names.push_back(std::string("Tile_E_13_") + corner + ".png");
    }
    // The difficulty pictures, 0..5 ("More" uses the sixth), and per-pack variants.
    for (int i = 0; i <= 5; ++i) {
        names.push_back("levelbutton" + std::to_string(i) + ".png");
    }
    for (int i = 0; i < 5; ++i) {
        // The name really has a zero where the final n of "button" would be. It must match the
        // file on disk, so respelling it here alone makes the lookup fail.
        names.push_back("levelbutto0" + std::to_string(i) + ".png");
        names.push_back("subbutton" + std::to_string(i) + ".png");
    }
    for (const std::string& name : names) {
        const platform::PixelSize size = sizeOf(name);
        // EXPECT, not ASSERT, so that one run lists each bad picture instead of stopping at the
        // first.
        EXPECT_GT(size.width, 0) << name;
        EXPECT_GT(size.height, 0) << name;
    }
}

TEST(AssetFiles, TilesAndPieceCellsCoverTheirPartOfACellAtTileScale) {
    // Tiles and piece cells are drawn at 0.5 x 2/3 of their pixels, so one cell
    // of 80/3 points is 80 px; corner tiles sit on a cell corner and reach half
    // a cell each way, edge tiles fill a quarter.
    const float tileScale = 0.5f * 0.6666666f;
    // The quotient is worked out in floats and can land slightly beside 80; adding 0.5 before the
    // cast rounds it to the nearest whole number, where a bare cast would turn 79.99 into 79.
    const int cell = static_cast<int>(80.0f / 3.0f / tileScale + 0.5f);
    // The expected sides below are computed from this value, so a wrong cell stops the test here
    // rather than failing once per tile.
    ASSERT_EQ(cell, 80);
    // One number per tile is enough because the tiles are square. Half of 80 in both directions
    // gives 40 by 40 px, which is the quarter of a cell meant above.
    const std::map<std::string, int> sides = {
        {"Tile_ALL.png", cell},         {"Tile_F_20_NW.png", cell},     {"Tile_F_20_NE.png", cell},
        {"Tile_F_20_SW.png", cell},     {"Tile_F_20_SE.png", cell},     {"Tile_E_13_NW.png", cell / 2},
        {"Tile_E_13_NE.png", cell / 2}, {"Tile_E_13_SW.png", cell / 2}, {"Tile_E_13_SE.png", cell / 2},
        {"Tile_E_11_N.png", cell / 2},  {"Tile_E_11_S.png", cell / 2},  {"Tile_E_12_W.png", cell / 2},
        {"Tile_E_12_E.png", cell / 2},
    };
    for (const auto& [name, side] : sides) {
        const platform::PixelSize size = sizeOf(name);
        EXPECT_EQ(size.width, side) << name;
        EXPECT_EQ(size.height, side) << name;
    }
}

TEST(AssetFiles, ButtonPicturesHoldTheLabelsPlacedInTheirPixels) {
    // A picture is held either to a minimum size or to an exact one. Rows that give only three
    // values leave the centre at 0 and get the minimum check; rows with a centre pass 0 for both
    // minimums, which then demand nothing.
    struct Room {
        std::string name;
        int minWidth, minHeight;      // beyond the farthest child position
        int centreX = 0, centreY = 0; // 0: no centred child
    };
    std::vector<Room> rooms;
    for (int i = 0; i <= 5; ++i) {
        // count ends at x 290, tick at (210, 52), title centred at (w/2, 32)
        rooms.push_back({"levelbutton" + std::to_string(i) + ".png", 296, 64});
    }
    // This button takes the same labels as the numbered ones, so it needs the same room: 6 px
    // beyond the count's end at x 290, and twice the title's y of 32.
    rooms.push_back({"levelbuttonl.png", 296, 64});
    for (int i = 0; i < 5; ++i) {
        // infinity sign at (60, 46), word from x 16
        rooms.push_back({"levelbutto0" + std::to_string(i) + ".png", 110, 60});
        // A centre of (44, 40) asks for a picture of exactly 88 by 80 px, because the label has a
        // fixed position and is in the middle only at that size.
        rooms.push_back({"subbutton" + std::to_string(i) + ".png", 0, 0, 44, 40});
    }
    rooms.push_back({"subbuttonc.png", 0, 0, 44, 40});
    rooms.push_back({"subbuttonl.png", 0, 0, 44, 40});
    for (const Room& r : rooms) {
        const platform::PixelSize size = sizeOf(r.name);
        EXPECT_GE(size.width, r.minWidth) << r.name;
        EXPECT_GE(size.height, r.minHeight) << r.name;
        // centreX alone decides whether the exact check runs, so a row that sets only centreY
        // would have it ignored.
        if (r.centreX != 0) {
            EXPECT_EQ(size.width, 2 * r.centreX) << r.name << ": the level number sits in the middle";
            EXPECT_EQ(size.height, 2 * r.centreY) << r.name;
        }
    }
    // The slash is centred on the speaker, so both pictures are one size.
    EXPECT_EQ(sizeOf("apprbuttonsound.png").width, sizeOf("apprbuttonbackslash.png").width);
    EXPECT_EQ(sizeOf("apprbuttonsound.png").height, sizeOf("apprbuttonbackslash.png").height);
    // The design area is 320 points wide and the felt is drawn unscaled.
    EXPECT_GE(sizeOf("greenfelt.png").width, 320);
    // 320 points of width at 20:9 give 320 * 20 / 9 = 711.1 points of height.
    EXPECT_GE(sizeOf("greenfelt.png").height, 711); // 20:9 screens
}

// Value of `key=` in one line of a BMFont text file, or -1.
int field(const std::string& line, const std::string& key) {
    // The space before and the equals sign after make the whole key match: "x" is not found in
    // "xoffset=". The key therefore cannot be the very first word of the line.
    const std::size_t at = line.find(" " + key + "=");
    // The 2 skips the leading space and the equals sign. In " x=12 y=3" the key "x" is found at 0,
    // reading starts at 3, and stoi stops at the next space and returns 12. A value that does not
    // start with a number makes stoi throw.
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
}

// The lines are read in file order and the common line has to come before the glyphs: until it is
// read the page counts as 0 by 0 and a glyph with any extent fails. The page name is kept for the
// comparison with the picture at the end.
TEST(AssetFiles, BitmapFontDescribesEveryPrintableCharacterOnItsPage) {
    std::istringstream fnt(readFile("mandala.fnt"));
    ASSERT_TRUE(fnt.good()) << "mandala.fnt is missing";
    std::string line, page;
    int pageWidth = 0, pageHeight = 0;
    std::set<int> chars;
    while (std::getline(fnt, line)) {
        // rfind with position 0 looks only at the start of the line, so it is a prefix test. The
        // trailing space matters for "char ", which would otherwise also take the "chars count="
        // line.
        if (line.rfind("common ", 0) == 0) {
            pageWidth = field(line, "scaleW");
            pageHeight = field(line, "scaleH");
            EXPECT_GT(field(line, "lineHeight"), 0);
            // Only one page name is remembered below, so a font spread over several pages would
            // not be checked in full.
            EXPECT_EQ(field(line, "pages"), 1);
        } else if (line.rfind("page ", 0) == 0) {
            const std::size_t q = line.find("file=\"");
            // Without a match q is npos, and q + 6 would wrap round to a small index and cut out
            // the wrong text.
            ASSERT_NE(q, std::string::npos) << line;
            // The 6 is the length of file=" with its quote. With q = 10 and the name a.png, the
            // text starts at 16, the closing quote is at 21, and the length is 21 - 6 - 10 = 5.
            page = line.substr(q + 6, line.find('"', q + 6) - q - 6);
        } else if (line.rfind("char ", 0) == 0) {
            const int id = field(line, "id");
            chars.insert(id);
            // x + width is the first column past the glyph, so it may equal the page width but not
            // exceed it.
            EXPECT_LE(field(line, "x") + field(line, "width"), pageWidth) << line;
            EXPECT_LE(field(line, "y") + field(line, "height"), pageHeight) << line;
            EXPECT_GT(field(line, "xadvance"), 0) << line;
        }
    }
    // 32 is the space and 126 the tilde, the ends of printable ASCII: 95 characters.
    for (int c = 32; c <= 126; ++c) {
        EXPECT_TRUE(chars.count(c)) << "no glyph for '" << static_cast<char>(c) << "'";
    }
    // The glyph positions count pixels of this picture, so they hold only if it has the size the
    // font file declares.
    const platform::PixelSize size = sizeOf(page);
    EXPECT_EQ(size.width, pageWidth) << page;
    EXPECT_EQ(size.height, pageHeight) << page;
}

TEST(AssetFiles, EverySoundIsAnOggVorbisFile) {
    std::vector<std::string> names = {"sound_cardthrow",   "sound_victory", "sound_joy",
                                      "sound_star_effect", "sound_error",   "sound_take",
                                      "sound_move",        "sound_set",     "sound_victory2"};
    // The numbers carry no leading zero: sound_score1 up to sound_score10.
    for (int i = 1; i <= 10; ++i) {
        names.push_back("sound_score" + std::to_string(i));
    }
    for (const std::string& name : names) {
        const std::string bytes = readFile(name + ".ogg");
        // A sound that cannot be opened reads as empty and stops the test here, before its bytes
        // are looked at.
        ASSERT_GT(bytes.size(), 100u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "OggS") << name;
        // OggS marks only the container, which can hold other codecs. A Vorbis stream opens with a
        // header packet of byte 1 and the word vorbis; the v is no hex digit, so the escape ends
        // after 01.
        EXPECT_NE(bytes.find("\x01vorbis"), std::string::npos) << name;
    }
}

} // namespace
