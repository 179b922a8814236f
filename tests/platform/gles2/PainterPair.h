#pragma once
// One draw list painted by both painters at the same frame size: the
// software painter into a memory surface, the GPU painter on the current
// headless context; pictures come from their files.
#include <functional>
#include <string>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/gles2/GlesPainter.h"
#include "platform/sdl/SoftwarePainter.h"
#include "platform/sdl/TextureStore.h"
#include "tests/platform/gles2/FrameCompare.h"

namespace tests {

using PathOf = std::function<const std::string*(engine::TextureHandle)>;

class PainterPair {
  public:
    // The GPU painter is started on the current context (check started()).
    PainterPair();
    bool started() const { return gpu.started(); }

    RgbaImage paintSoftware(const engine::DrawList& list, const engine::View* view, int width, int height,
                            const PathOf& pathOf);
    // Pictures the GPU painter has not seen are loaded first.
    RgbaImage paintGpu(const engine::DrawList& list, const engine::View* view, int width, int height,
                       const PathOf& pathOf);

    platform::gles2::GlesPainter gpu;

  private:
    platform::sdl::TextureStore softwareTextures_;
    platform::sdl::SoftwarePainter software_;
};

// Paints with both, compares, and writes the pictures of a failing frame to
// "gles2-frame-diffs/" beside the test; an empty string when they match.
std::string CompareBothPainters(PainterPair& pair, const std::string& name, const engine::DrawList& list,
                                const engine::View* view, int width, int height, const PathOf& pathOf);

} // namespace tests
