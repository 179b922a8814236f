// The 25 piece colours must stay apart from each other and from the board,
// also as players with the common colour-vision deficiencies see them.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<double, 3>; // 0..1, sRGB

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i] / 255.0, rgba[i + 1] / 255.0, rgba[i + 2] / 255.0};
    }
};

Picture load(const std::string& name) {
    Picture p;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(QUILLMOOR_ASSETS_DIR) + "/" + name;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return p;
    }
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) == 0) {
        return {};
    }
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

using Matrix = std::array<std::array<double, 3>, 3>;

// Dichromat simulations in linear RGB (Viénot et al. for protanopia and
// deuteranopia, Machado et al. at full severity for tritanopia).
const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix kProtan = {{{0.11238, 0.88762, 0}, {0.11238, 0.88762, 0}, {0.00401, -0.00401, 1}}};
const Matrix kDeutan = {{{0.29275, 0.70725, 0}, {0.29275, 0.70725, 0}, {-0.02234, 0.02234, 1}}};
const Matrix kTritan = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// CIE L*a*b* of a colour as seen through a simulation.
Rgb lab(const Rgb& srgb, const Matrix& m) {
    Rgb l{};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j) {
            v += m[i][j] * linear(srgb[j]);
        }
        l[i] = std::clamp(v, 0.0, 1.0);
    }
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double deltaE(const Rgb& a, const Rgb& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

class PieceColours : public ::testing::Test {
  protected:
    void SetUp() override {
        const Picture sheet = load("piece.png");
        ASSERT_EQ(sheet.width, 400);
        for (int i = 0; i < 25; ++i) {
            // Left of the frame's mark, half way down: the cell's own colour.
            pieces.push_back(sheet.at((i % 5) * 80 + 16, (i / 5) * 80 + 40));
        }
        const Picture felt = load("greenfelt.png"), body = load("Tile_ALL.png");
        ASSERT_GT(felt.width, 0);
        ASSERT_GT(body.width, 0);
        board = {felt.at(felt.width / 2, felt.height / 2), body.at(40, 40)};
    }
    std::vector<Rgb> pieces;
    std::vector<Rgb> board;
};

TEST_F(PieceColours, EveryTwoPiecesDifferClearlyInNormalVision) {
    for (int i = 0; i < 25; ++i) {
        for (int j = i + 1; j < 25; ++j) {
            EXPECT_GT(deltaE(lab(pieces[i], kNormal), lab(pieces[j], kNormal)), 12) << "frames " << i << " and " << j;
        }
    }
}

TEST_F(PieceColours, PiecesSharingAMarkStayApartForColourBlindPlayers) {
    // The frames carry five marks in turn (frame i has mark i mod 5), so two
    // pieces with the same mark must be told apart by colour alone.
    const struct {
        const char* name;
        const Matrix& m;
    } visions[] = {{"normal", kNormal}, {"protanopia", kProtan}, {"deuteranopia", kDeutan}, {"tritanopia", kTritan}};
    for (const auto& v : visions) {
        for (int i = 0; i < 25; ++i) {
            for (int j = i + 5; j < 25; j += 5) {
                EXPECT_GT(deltaE(lab(pieces[i], v.m), lab(pieces[j], v.m)), 10)
                    << v.name << ": frames " << i << ", " << j;
            }
        }
    }
}

TEST_F(PieceColours, PiecesStandOffTheFeltAndTheBoardForEveryone) {
    for (const Matrix* m : {&kNormal, &kProtan, &kDeutan, &kTritan}) {
        for (int i = 0; i < 25; ++i) {
            for (const Rgb& b : board) {
                EXPECT_GT(deltaE(lab(pieces[i], *m), lab(b, *m)), 7) << "frame " << i;
            }
        }
    }
}

} // namespace
