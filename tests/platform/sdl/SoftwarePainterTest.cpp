// The software painter against SDL's own software renderer: upright sprites
// in every blend and tint give the very pixels SDL's renderer gave, turned
// and solid quads too; scaled pictures are kept while they are drawn.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/sdl/SdlQuads.h"
#include "platform/sdl/ScaledPictureCache.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SoftwarePainter.h"
#include "tests/support/PainterCases.h"

namespace {

using namespace platform::sdl;

// The size of the surfaces frame() makes, and the bounds of the loops in differing(). Small enough
// to compare whole pictures for many combinations, yet small enough too for test quads to hang
// over its edges.
constexpr int kW = 96, kH = 64;
const std::string kPieces = QUILLMOOR_ASSETS_DIR "/piece.png";   // sheet of 80 x 80 frames, soft edges
const std::string kFelt = QUILLMOOR_ASSETS_DIR "/greenfelt.png"; // opaque

// Brings each picture into the format of the target surfaces, so that one pixel is one Uint32
// everywhere. The tests assert the result before using it.
SurfacePtr loadArgb(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr frame() {
    // SDL hands out new surfaces filled with zeros, alpha included, so a pixel that was not
    // painted cannot pass for an opaque clear colour.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    return s;
}

engine::Quad quad(engine::Rect source, engine::Vec2 centre, float halfW, float halfH, float degrees,
                  engine::Color4B colour, engine::BlendMode blend) {
    // The leading 1 is the texture handle. Any value but 0 means textured here, since there is
    // only one picture at a time; tests that want a solid quad set the handle to 0 afterwards.
    return tests::TurnedQuad(1, source, centre, halfW, halfH, degrees, colour, blend);
}

// What SDL's software renderer draws for the list: upright textured quads as
// rectangle copies, everything else as geometry (as the backend used to).
void paintWithSdl(SDL_Surface* target, SDL_Surface* picture, const engine::DrawList& list) {
    // Declared before the texture, so it is destroyed after it: an SDL texture must not outlive
    // its renderer.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target));
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), picture));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer.get(), list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    SDL_RenderClear(renderer.get());
    for (const engine::Quad& q : list.quads) {
        SDL_Texture* t = q.texture != 0 ? texture.get() : nullptr;
        // A solid quad has no texels to map, so its picture size is given as 0 by 0.
        PixelQuad pq = toPixels(q, nullptr, kH, t != nullptr ? picture->w : 0, t != nullptr ? picture->h : 0);
        clipToOutput(pq, kW, kH);
        const SDL_BlendMode blend = q.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (t != nullptr && isUpright(pq)) {
            const SDL_Rect src = uprightSource(pq, picture->w, picture->h), dst = uprightTarget(pq);
            SDL_SetTextureBlendMode(t, blend);
            // A rectangle copy has no vertex colours, so the tint goes through the texture's
            // colour and alpha modulation.
            SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(t, q.color.a);
            SDL_RenderCopy(renderer.get(), t, &src, &dst);
            continue;
        }
        if (t != nullptr) {
            SDL_SetTextureBlendMode(t, blend);
            // The tint of a turned quad travels in its vertices. The modulation is reset to white
            // because the texture would otherwise keep the tint of an upright quad drawn before
            // it.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        } else {
            // Without a texture, SDL takes the blend mode from the renderer instead.
            SDL_SetRenderDrawBlendMode(renderer.get(), blend);
        }
        const SDL_Color c{q.color.r, q.color.g, q.color.b, q.color.a};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = {toSdl(pq.p[k]), c, toSdl(pq.uv[k])};
        }
        // Two triangles that share the edge from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer.get(), t, v, 4, indices, 6);
    }
    // SDL queues its draws, so they have to be carried out before the function returns and the
    // target is compared.
    SDL_RenderFlush(renderer.get());
}

void paintOurs(SoftwarePainter& painter, SDL_Surface* target, SDL_Surface* picture, bool opaque,
               const engine::DrawList& list) {
    // Any handle gives the same picture. Whether it is opaque is the caller's statement, which the
    // painter receives along with the size.
    painter.paint(target, list, nullptr, [&](engine::TextureHandle) {
        return TextureRef{picture, picture->w, picture->h, opaque};
    });
}

Uint32 at(const SDL_Surface* s, int x, int y) {
    // The pitch is in bytes, so the row is found on a byte pointer before it is read as pixels.
    // Only valid for surfaces with 32 bits a pixel.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Counts pixels that differ in any of their 32 bits, alpha included. Both surfaces must be at
// least kW by kH.
int differing(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            n += at(a, x, y) != at(b, x, y) ? 1 : 0;
        }
    }
    return n;
}

TEST(SoftwarePainter, UprightSpritesGiveSdlsPixelsInEveryBlendAndTint) {
    // Both with the CPU's widest blends and with the paths of CPUs without them.
    for (const bool wide : {true, false}) {
        // A switch for the whole process, not for one painter, which is why the test turns it on
        // again at its end.
        AllowWideBlends(wide);
        for (const std::string& file : {kPieces, kFelt}) {
            SurfacePtr picture = loadArgb(file);
            ASSERT_TRUE(picture) << file;
            const bool opaque = file == kFelt;
            for (const tests::TintCase& c : tests::kTintCases) {
                engine::DrawList list;
                list.clearColor = {30, 60, 90, 255};
                // Scaled down, scaled up, one to one, and cut by the frame's edge.
                list.quads.push_back(
                    quad(engine::Rect(80, 0, 80, 80), {20.3f, 30.6f}, 18.7f, 18.7f, 0, c.colour, c.blend));
                // Reaches from 10 to 110 across and from 10 to 70 down, so it is stretched from
                // its 80 by 80 source and also cut at the right and bottom edges.
                list.quads.push_back(quad(engine::Rect(0, 80, 80, 80), {60, 40}, 50, 30, 0, c.colour, c.blend));
                list.quads.push_back(quad(engine::Rect(160, 160, 80, 80), {90, 10}, 40, 40, 0, c.colour, c.blend));
                SurfacePtr ours = frame(), sdl = frame();
                // One painter for both frames, because the copies it keeps of scaled pictures are
                // what the second comparison is after.
                SoftwarePainter painter;
                paintOurs(painter, ours.get(), picture.get(), opaque, list);
                paintWithSdl(sdl.get(), picture.get(), list);
                EXPECT_EQ(differing(ours.get(), sdl.get()), 0) << c.name << " on " << file;
                // The second frame comes from the scaled copies: still the same.
                paintOurs(painter, ours.get(), picture.get(), opaque, list);
                EXPECT_EQ(differing(ours.get(), sdl.get()), 0) << c.name << " on " << file << ", second frame";
            }
        }
    }
    AllowWideBlends(true);
}

TEST(SoftwarePainter, TurnedAndSolidQuadsGiveSdlsPixels) {
    SurfacePtr pieces = loadArgb(kPieces), felt = loadArgb(kFelt);
    ASSERT_TRUE(pieces && felt);
    for (float degrees : {7.0f, 30.0f, 45.0f, 63.5f, 91.0f, 200.0f, 333.3f}) {
        for (const tests::TintCase& c : tests::kTintCases) {
            for (SDL_Surface* picture : {pieces.get(), felt.get()}) {
                engine::DrawList list;
                list.clearColor = {30, 60, 90, 255};
                // The centre moves with the angle, so the quads also differ in where they fall
                // between pixels: 333.3 degrees puts it at 40.4 + 3.333, about 43.73.
                list.quads.push_back(quad(engine::Rect(80, 80, 80, 80), {40.4f + degrees / 100, 31.7f}, 21.3f, 14.9f,
                                          degrees, c.colour, c.blend));
                SurfacePtr ours = frame(), sdl = frame();
                SoftwarePainter painter;
                paintOurs(painter, ours.get(), picture, picture == felt.get(), list);
                paintWithSdl(sdl.get(), picture, list);
                EXPECT_EQ(differing(ours.get(), sdl.get()), 0) << c.name << " quad turned by " << degrees;
            }
        }
    }
    // Solid quads, upright and turned, translucent over the clear colour and
    // over each other, normal and additive.
    for (float degrees : {0.0f, 7.0f, 45.0f, 91.0f, 333.3f}) {
        engine::DrawList list;
        list.clearColor = {0, 0, 0, 255};
        list.quads.push_back(
            quad({}, {40, 31.7f}, 21.3f, 14.9f, degrees, {250, 120, 30, 140}, engine::BlendMode::Normal));
        list.quads.push_back(
            quad({}, {49, 31.7f}, 21.3f, 14.9f, degrees, {20, 220, 130, 90}, engine::BlendMode::Additive));
        list.quads.push_back(quad({}, {58, 30}, 10, 10, degrees, {255, 255, 255, 255}, engine::BlendMode::Normal));
        for (engine::Quad& q : list.quads) {
            // quad() gives each one a handle; setting it to 0 makes them solid, and the felt
            // passed below goes undrawn.
            q.texture = 0;
        }
        SurfacePtr ours = frame(), sdl = frame();
        SoftwarePainter painter;
        paintOurs(painter, ours.get(), felt.get(), true, list);
        paintWithSdl(sdl.get(), felt.get(), list);
        EXPECT_EQ(differing(ours.get(), sdl.get()), 0) << "solid quads turned by " << degrees;
    }
}

// Row spans and first texels stepped from row to row must pick the very
// pixels and texels the per-row estimates did, for quads of every shape: a
// wrong carry or rounding shows as a pixel or texel off by one somewhere.
TEST(SoftwarePainter, WalkedTurnedQuadsGiveThePixelsOfPerRowEstimates) {
    SurfacePtr pieces = loadArgb(kPieces), felt = loadArgb(kFelt);
    ASSERT_TRUE(pieces && felt);
    constexpr int kBigW = 240, kBigH = 180;
    SurfacePtr walked(SDL_CreateRGBSurfaceWithFormat(0, kBigW, kBigH, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr estimated(SDL_CreateRGBSurfaceWithFormat(0, kBigW, kBigH, 32, SDL_PIXELFORMAT_ARGB8888));
    // A fixed seed repeats the same quads on each run with a given standard library, so a failing
    // frame number can be looked up again. Other libraries may turn the same seed into other
    // values.
    std::mt19937 random(18);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // A whole number from 0 to n - 1, so n has to be at least 1.
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int frameNo = 0; frameNo < 40; ++frameNo) {
        // Both surfaces start from the same opaque colour, so any difference comes from how the
        // quads are painted.
        SDL_FillRect(walked.get(), nullptr, 0xFF1E3C5Au);
        SDL_FillRect(estimated.get(), nullptr, 0xFF1E3C5Au);
        // Now and then a repaint cut to a rectangle, as damage repaints are.
        SDL_Rect clip{below(60), below(40), 60 + below(180), 40 + below(140)};
        // Frames 3, 7, 11 and so on, ten of the forty.
        const bool clipped = frameNo % 4 == 3;
        SDL_SetClipRect(walked.get(), clipped ? &clip : nullptr);
        SDL_SetClipRect(estimated.get(), clipped ? &clip : nullptr);
        for (int k = 0; k < 60; ++k) {
            // 0 draws from the pieces, 1 from the felt, and 2 is a solid quad.
            const int kind = below(3);
            SDL_Surface* picture = kind == 0 ? pieces.get() : kind == 1 ? felt.get() : nullptr;
            const int pw = picture != nullptr ? picture->w : 0, ph = picture != nullptr ? picture->h : 0;
            engine::Rect source;
            if (picture != nullptr) {
                // Keeps the source inside the picture. In a picture 200 wide, a source 160 wide
                // can start at 0 to 40, so its right edge is at most 200; the + 1 lets it touch
                // the edge and keeps the argument of below() at 1 or more.
                const int sw = 1 + below(std::min(pw, 160)), sh = 1 + below(std::min(ph, 160));
                source = engine::Rect(static_cast<float>(below(pw - sw + 1)), static_cast<float>(below(ph - sh + 1)),
                                      static_cast<float>(sw), static_cast<float>(sh));
            }
            // Slivers to large cells, sometimes far over the frame's edges.
            const float size = below(4) == 0 ? 90.0f : 16.0f;
            const engine::Color4B colour =
                below(3) == 0
                    ? engine::Color4B{255, 255, 255, 255}
                    : engine::Color4B{static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256)),
                                      static_cast<std::uint8_t>(below(256)), static_cast<std::uint8_t>(below(256))};
            engine::Quad q = quad(source, {uniform(-30, kBigW + 30), uniform(-30, kBigH + 30)}, uniform(0.2f, size),
                                  uniform(0.2f, size), uniform(0, 360), colour,
                                  below(2) == 0 ? engine::BlendMode::Normal : engine::BlendMode::Additive);
            q.texture = picture != nullptr ? 1 : 0;
            PixelQuad pq = toPixels(q, nullptr, kBigH, pw, ph);
            // Corners out of reach are turned away before they are clipped, and a quad with
            // nothing left on the surface is skipped. clipToOutput works on pq itself, so both
            // paints below get the same clipped corners.
            if (!withinReach(pq) || !clipToOutput(pq, kBigW, kBigH)) {
                continue;
            }
            paintAffineQuad(walked.get(), picture, q, pq, AffineRows::Walked);
            paintAffineQuad(estimated.get(), picture, q, pq, AffineRows::EstimatedEachRow);
        }
        int differ = 0;
        for (int y = 0; y < kBigH; ++y) {
            for (int x = 0; x < kBigW; ++x) {
                differ += at(walked.get(), x, y) != at(estimated.get(), x, y) ? 1 : 0;
            }
        }
        // Stops at the first frame that differs, whose number tells how far into the random
        // sequence it lies.
        ASSERT_EQ(differ, 0) << "frame " << frameNo;
    }
}

TEST(SoftwarePainter, AnOpaquePictureOverTheWholeFrameHidesTheClearColourOnlyWhereItCovers) {
    SurfacePtr felt = loadArgb(kFelt);
    ASSERT_TRUE(felt);
    struct Case {
        const char* name;
        engine::Vec2 centre;
        float halfW, halfH;
    };
    // The frame is 96 by 64, so a half size of 48 by 32 fits it exactly. With the centre at 49,
    // the picture runs from 1 to 97 and column 0 must show the clear colour; the other short cases
    // leave out one edge each.
    const Case cases[] = {
        {"exactly", {48, 32}, 48, 32},
        {"overhanging", {50, 30}, 60, 40},
        {"a pixel short left", {49, 32}, 48, 32},
        {"a pixel short right", {47, 32}, 48, 32},
        {"a pixel short below", {48, 33}, 48, 32},
        {"a pixel short above", {48, 31}, 48, 32},
    };
    for (const Case& c : cases) {
        engine::DrawList list;
        list.clearColor = {200, 30, 90, 255};
        list.quads.push_back(quad(engine::Rect(0, 0, 300, 700), c.centre, c.halfW, c.halfH, 0, {255, 255, 255, 255},
                                  engine::BlendMode::Normal));
        SurfacePtr ours = frame(), sdl = frame();
        SoftwarePainter painter;
        // A new painter has no earlier list to compare with, so this first call has to fill the
        // whole frame.
        painter.paintChanges(ours.get(), list, nullptr, [&](engine::TextureHandle) {
            return TextureRef{felt.get(), felt->w, felt->h, true};
        });
        paintWithSdl(sdl.get(), felt.get(), list);
        EXPECT_EQ(differing(ours.get(), sdl.get()), 0) << c.name;
        // A small change on top: only its rectangle is painted again.
        list.quads.push_back(
            quad(engine::Rect(10, 10, 20, 20), {5, 5}, 4, 4, 0, {255, 255, 255, 128}, engine::BlendMode::Normal));
        // Has to get the same painter and the same surface as before, since whatever it does not
        // repaint is taken from the frame already there.
        painter.paintChanges(ours.get(), list, nullptr, [&](engine::TextureHandle) {
            return TextureRef{felt.get(), felt->w, felt->h, true};
        });
        // The reference is drawn from the clear colour up each time, so stale or doubly blended
        // pixels on our side would show.
        paintWithSdl(sdl.get(), felt.get(), list);
        EXPECT_EQ(differing(ours.get(), sdl.get()), 0) << c.name << ", changed";
    }
}

TEST(SoftwarePainter, UprightQuadsReachingBeyondTheirPictureDrawNothing) {
    SurfacePtr felt = loadArgb(kFelt);
    ASSERT_TRUE(felt);
    engine::DrawList list;
    list.clearColor = {30, 60, 90, 255};
    const float w = float(felt->w), h = float(felt->h);
    // Over the right and bottom edges and before the left one, at the
    // picture's own size and scaled.
    for (const engine::Rect source :
         {engine::Rect(w - 20, 0, 40, 40), engine::Rect(0, h - 10, 40, 40), engine::Rect(-8, 0, 40, 40)}) {
        // 40 by 40 on screen, the size of the source, so nothing is scaled; the next line squeezes
        // the same source into 26 by 26.
        list.quads.push_back(quad(source, {30, 30}, 20, 20, 0, {255, 255, 255, 255}, engine::BlendMode::Normal));
        list.quads.push_back(quad(source, {60, 30}, 13, 13, 0, {255, 255, 255, 200}, engine::BlendMode::Normal));
    }
    SurfacePtr ours = frame();
    SoftwarePainter painter;
    paintOurs(painter, ours.get(), felt.get(), true, list);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The clear colour as one ARGB pixel: 30, 60, 90 are 0x1E, 0x3C, 0x5A. The part of a
            // source that does lie inside its picture is not drawn either.
            ASSERT_EQ(at(ours.get(), x, y), 0xFF1E3C5Au) << x << ", " << y;
        }
    }
}

TEST(SoftwarePainter, QuadsWithCornersOutOfReachDrawNothing) {
    SurfacePtr felt = loadArgb(kFelt);
    ASSERT_TRUE(felt);
    const float nan = std::nanf("");
    engine::DrawList list;
    list.clearColor = {30, 60, 90, 255};
    // The first two lie far outside what a 32-bit int can hold, and NaN fails each ordered
    // comparison, so a range check has to be written to turn it away.
    for (float far : {1e30f, -3e9f, nan}) {
        for (float degrees : {0.0f, 30.0f}) {
            list.quads.push_back(quad(engine::Rect(0, 0, 80, 80), {far, 20}, 10, 10, degrees, {255, 255, 255, 255},
                                      engine::BlendMode::Normal));
            // Here the centre is inside the frame and the width is what throws the corners out of
            // reach.
            list.quads.push_back(quad(engine::Rect(0, 0, 80, 80), {20, 20}, far, 10, degrees, {255, 255, 255, 255},
                                      engine::BlendMode::Normal));
        }
    }
    SurfacePtr ours = frame();
    SoftwarePainter painter;
    paintOurs(painter, ours.get(), felt.get(), true, list);
    // A sample of 14 by 10 points spread over the frame.
    for (int y = 0; y < kH; y += 7) {
        for (int x = 0; x < kW; x += 7) {
            ASSERT_EQ(at(ours.get(), x, y), 0xFF1E3C5Au) << x << ", " << y;
        }
    }
}

TEST(ScaledPictureCache, KeepsACopyWhileItIsDrawnAndDropsItAFewFramesAfter) {
    SurfacePtr picture = loadArgb(kPieces);
    ASSERT_TRUE(picture);
    ScaledPictureCache cache;
    const SDL_Rect cell{80, 0, 80, 80};
    EXPECT_EQ(cache.get(picture.get(), cell, 37, 37), nullptr); // asked once: the painter scales it
    cache.endFrame();
    SDL_Surface* first = cache.get(picture.get(), cell, 37, 37);
    // The copy belongs to the cache; the test only compares the pointer and must not free it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 37);
    cache.endFrame();
    EXPECT_EQ(cache.get(picture.get(), cell, 37, 37), first); // the next frame copies the same one
    // Moving between pixels: 37 and 38 wide by turns, both kept; a size
    // asked twice in one frame has its copy at once.
    EXPECT_EQ(cache.get(picture.get(), cell, 38, 37), nullptr);
    SDL_Surface* wider = cache.get(picture.get(), cell, 38, 37);
    ASSERT_NE(wider, nullptr);
    EXPECT_NE(wider, first);
    // Each width is asked for every other frame, so a copy must outlive a frame in which it was
    // not used. The same pointers coming back show that neither was made anew.
    for (int frame = 0; frame < 6; ++frame) {
        cache.endFrame();
        EXPECT_EQ(cache.get(picture.get(), cell, frame % 2 == 0 ? 37 : 38, 37), frame % 2 == 0 ? first : wider);
    }
    // Growing: each size is used once, no copy is made, and the old ones go.
    for (int size = 40; size < 60; ++size) {
        // The frame ends before each new size, so no size is asked for twice and none earns a
        // copy. The copies 37 and 38 wide go unused all the while.
        cache.endFrame();
        EXPECT_EQ(cache.get(picture.get(), cell, size, size), nullptr);
    }
    EXPECT_LE(cache.size(), 5u); // this frame's and the last four's
    // Drops what was kept for this picture at once, without waiting for more frames to end.
    cache.forget(picture.get());
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
