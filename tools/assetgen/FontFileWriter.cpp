/*
 * Rasterises the characters with codes 32 to 126, packs their boxes onto one page 512 pixels wide,
 * paints each as shadow, outline and white face, and then describes the page in text. Every box
 * must be placed before the page can be created, because the last shelf decides its height. The
 * same list of boxes feeds both the painting and the description, which keeps the two files in
 * step. The picture is written first, and an error there returns before the description is begun.
 */
#include "tools/assetgen/FontFileWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/assetgen/PngFile.h"

namespace assetgen {

namespace {

// Large enough that the smallest label scale (0.18) still shows solid strokes.
constexpr float kSize = 48;
constexpr int kOutline = 3;
constexpr int kShadow = 2;
constexpr int kSpacing = 2;
constexpr int kPageWidth = 512;
constexpr char32_t kFirst = 32, kLast = 126;

// A width of 0 marks a character with nothing to draw, such as the space; its box stays at 0, 0.
struct PlacedGlyph {
    char32_t code;
    GlyphMask mask;
    int x = 0, y = 0, w = 0, h = 0; // box on the page, outline included
};

} // namespace

// The directory must already exist, since opening a file in it does not create it.
std::string writeBitmapFont(const Font& font, const std::string& directory, const std::string& name) {
    std::vector<PlacedGlyph> glyphs;
    for (char32_t c = kFirst; c <= kLast; ++c) {
        PlacedGlyph g{c, font.glyph(c, kSize)};
        if (g.mask.width > 0) {
            // The outline needs room on both sides, the shadow only at the right and bottom: a 20
            // x 30 mask gets a 28 x 38 box.
            g.w = g.mask.width + kOutline * 2 + kShadow;
            g.h = g.mask.height + kOutline * 2 + kShadow;
        }
        glyphs.push_back(std::move(g));
    }
    // Shelf packing, tallest first, keeps the page small.
    std::vector<PlacedGlyph*> order;
    // The pointers lead into `glyphs`, so nothing may be added to that vector from here on.
    for (auto& g : glyphs) {
        order.push_back(&g);
    }
    // Being stable, the sort leaves equal heights in code order, so the layout is the same from
    // run to run.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->h > b->h; });
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (PlacedGlyph* g : order) {
        if (g->w == 0) {
            continue;
        }
        // With x at 490, a box 28 wide would need 520 pixels, so it starts a new shelf below the
        // tallest box of this one.
        if (x + g->w + kSpacing > kPageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->w + kSpacing;
        shelf = std::max(shelf, g->h);
    }
    // Rounded up to a multiple of 16 rather than a power of two: every target
    // we draw on takes such textures, and the page stays small.
    const int pageHeight = (y + shelf + kSpacing + 15) / 16 * 16;

    Canvas page(kPageWidth, pageHeight);
    const Rgba outline = rgb(16, 28, 22, 0.9f);
    const Rgba shadow = rgb(0, 0, 0, 0.45f);
    for (const PlacedGlyph& g : glyphs) {
        if (g.w == 0) {
            continue;
        }
        const int mw = g.w, mh = g.h;
        // The mask is copied into a buffer of the full box size, moved in by the outline width, so
        // that the grown copy has room on every side.
        std::vector<float> mask(static_cast<std::size_t>(mw) * mh, 0.0f);
        for (int yy = 0; yy < g.mask.height; ++yy) {
            for (int xx = 0; xx < g.mask.width; ++xx) {
                mask[static_cast<std::size_t>(yy + kOutline) * mw + xx + kOutline] =
                    g.mask.coverage[static_cast<std::size_t>(yy) * g.mask.width + xx];
            }
        }
        const std::vector<float> grown = dilate(mask, mw, mh, kOutline);
        for (int yy = 0; yy < mh; ++yy) {
            for (int xx = 0; xx < mw; ++xx) {
                const std::size_t i = static_cast<std::size_t>(yy) * mw + xx;
                // The shadow is the grown mask moved right and down by 2; the first two rows and
                // columns have no source pixel and would index outside the buffer. The order of
                // the three blends matters, as each is laid over the one before.
                if (xx >= kShadow && yy >= kShadow) {
                    page.blend(g.x + xx, g.y + yy, shadow,
                               grown[static_cast<std::size_t>(yy - kShadow) * mw + xx - kShadow]);
                }
                page.blend(g.x + xx, g.y + yy, outline, grown[i]);
                page.blend(g.x + xx, g.y + yy, Rgba{1, 1, 1, 1}, mask[i]);
            }
        }
    }
    const std::string pageFile = name + ".png";
    if (std::string error = writePng(page, directory + "/" + pageFile); !error.empty()) {
        return error;
    }

    const int lineHeight = static_cast<int>(std::lround(font.lineHeight(kSize)));
    const int base = static_cast<int>(std::lround(font.ascender(kSize)));
    std::ostringstream out;
    out << "info face=\"DejaVu Sans Bold\" size=" << static_cast<int>(kSize)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing
        << "," << kSpacing << " outline=" << kOutline << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kPageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    // Blank characters are counted too: they get a line with an empty box, because their advance
    // still moves the pen.
    out << "chars count=" << glyphs.size() << "\n";
    for (const PlacedGlyph& g : glyphs) {
        // The offsets lead to the corner of the outlined box, not of the bare glyph: with base 45
        // and mask top 35, yoffset is 45 - 35 - 3 = 7.
        const int xoffset = g.w == 0 ? 0 : g.mask.left - kOutline;
        const int yoffset = g.w == 0 ? 0 : base - g.mask.top - kOutline;
        out << "char id=" << static_cast<unsigned>(g.code) << " x=" << g.x << " y=" << g.y << " width=" << g.w
            << " height=" << g.h << " xoffset=" << xoffset << " yoffset=" << yoffset
            << " xadvance=" << static_cast<int>(std::lround(g.mask.advance)) << " page=0 chnl=15\n";
    }
    // The lines are collected first because their count has to be written ahead of them. Pairs
    // whose amount rounds to 0 are left out: 0.4 is dropped, -0.6 becomes -1.
    std::vector<std::string> kernings;
    for (char32_t a = kFirst; a <= kLast; ++a) {
        for (char32_t b = kFirst; b <= kLast; ++b) {
            const int amount = static_cast<int>(std::lround(font.kerning(a, b, kSize)));
            if (amount != 0) {
                kernings.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                   " amount=" + std::to_string(amount));
            }
        }
    }
    out << "kernings count=" << kernings.size() << "\n";
    for (const std::string& k : kernings) {
        out << k << "\n";
    }
    std::ofstream file(directory + "/" + name + ".fnt", std::ios::binary);
    file << out.str();
    // What is still in the stream's buffer is only written at the close.
    file.close();
    // The stream's error state sticks, so this one test covers a failed open, write or close.
    if (!file) {
        return "cannot write " + directory + "/" + name + ".fnt";
    }
    return {};
}

} // namespace assetgen
