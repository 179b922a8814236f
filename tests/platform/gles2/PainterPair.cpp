/*
 * Paints one draw list with two painters and turns both results into images that CompareFrames can
 * hold against each other. The caller's PathOf maps texture handles to file paths, and both
 * painters find their pictures through it. The GL context must be current before a pair is built,
 * because the constructor already starts the GPU painter. Pictures given to that painter are kept
 * for later calls on the same pair.
 */
#include "tests/platform/gles2/PainterPair.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gles2/ReadPixels.h"
#include "platform/common/PngDecoder.h"
#include "platform/sdl/SdlHandles.h"

namespace tests {

PainterPair::PainterPair() { gpu.start(); }

RgbaImage PainterPair::paintSoftware(const engine::DrawList& list, const engine::View* view, int width, int height,
                                     const PathOf& pathOf) {
    platform::sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    software_.paint(target.get(), list, view, [&](engine::TextureHandle h) {
        const std::string* path = pathOf(h);
        return path != nullptr ? softwareTextures_.findByPath(*path) : platform::sdl::TextureRef{};
    });
    // ARGB8888 is a packed format whose byte order depends on the machine, while RGBA32 is R, G,
    // B, A in memory everywhere, as the byte copy below needs.
    platform::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(target.get(), SDL_PIXELFORMAT_RGBA32, 0));
    RgbaImage out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // SDL may pad rows, so pitch can exceed width * 4, but the image has no gaps. At width 3, row
    // 2 starts at byte 24 of the image and at 2 * pitch in the surface.
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    return out;
}

RgbaImage PainterPair::paintGpu(const engine::DrawList& list, const engine::View* view, int width, int height,
                                const PathOf& pathOf) {
    for (const engine::Quad& q : list.quads) {
        const std::string* path = q.texture != engine::kNoTexture ? pathOf(q.texture) : nullptr;
        // Many quads can share a handle, and this check keeps its file from being decoded again. A
        // failed load adds nothing, so the next quad with that handle tries again.
        if (path != nullptr && !gpu.hasPicture(q.texture)) {
            platform::Picture picture;
            if (platform::LoadPngPixels(*path, picture)) {
                gpu.addPicture(q.texture, std::move(picture), *path);
            }
        }
    }
    gpu.paint(list, view, width, height);
    RgbaImage out{width, height, {}};
    platform::gles2::ReadFramePixels(width, height, out.pixels);
    return out;
}

std::string CompareBothPainters(PainterPair& pair, const std::string& name, const engine::DrawList& list,
                                const engine::View* view, int width, int height, const PathOf& pathOf) {
    const RgbaImage software = pair.paintSoftware(list, view, width, height, pathOf);
    const RgbaImage gpu = pair.paintGpu(list, view, width, height, pathOf);
    const FrameComparison result = CompareFrames(software, gpu);
    // QUILLMOOR_KEEP_FRAMES=1 keeps the pictures of matching frames too, to look at.
    const char* keep = std::getenv("QUILLMOOR_KEEP_FRAMES");
    if (keep != nullptr && *keep == '1') {
        WriteFramePictures("gles2-frame-diffs", name, software, gpu);
        std::printf("%s: worst block mean %.3f, %d pixels differ by more than 16\n", name.c_str(), result.worstMean,
                    result.pixelsDiffering);
    }
    if (result.failing.empty()) {
        return {};
    }
    return name + ": " + result.summary() + "; pictures in " +
           WriteFramePictures("gles2-frame-diffs", name, software, gpu);
}

} // namespace tests
