#pragma once
// Paints the engine's draw list with OpenGL ES 2 (WebGL 1 is the same API) on
// a context its caller owns: phones, browsers and desktops with a GPU. Quads
// go into one reused vertex buffer and are drawn in painter's order with a
// new draw call only where the atlas page or the blending changes; pictures
// are kept as pixels and packed into a few shared atlas pages, uploaded once
// per context. The result matches the software painter's (platform/sdl):
// upright pictures filtered on whole pixels, turned and solid quads with the
// nearest texel on truncated corners, the same blending.
#include <GLES2/gl2.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/common/Picture.h"
#include "platform/gles2/PictureAtlas.h"
#include "platform/gles2/QuadVertices.h"
#include "platform/gles2/ShaderProgram.h"

namespace platform::gles2 {

// What one paint() did, for benchmarks and tests.
struct FrameStats {
    int quads = 0;     // quads drawn (visible ones)
    int drawCalls = 0; // glDrawElements calls
    int uploads = 0;   // texture specifications: pages made and pictures uploaded
    std::size_t vertexBytes = 0;
};

// Where the frame goes in a framebuffer of another size (a resized window),
// in framebuffer pixels from its bottom-left corner; the rest of the
// framebuffer is cleared black.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
    int framebufferWidth = 0, framebufferHeight = 0;
};

class GlesPainter {
  public:
    GlesPainter() = default;
    // Makes no GL call: stop() first while the context is current, or
    // contextLost() when it is gone.
    ~GlesPainter() = default;
    GlesPainter(const GlesPainter&) = delete;
    GlesPainter& operator=(const GlesPainter&) = delete;

    // Sets up on the current context (ES 2 or later, or a desktop context
    // offering the ES 2 subset). False, with one log line naming the reason,
    // when the context is older or the shaders do not build: the caller then
    // draws another way.
    bool start(const ShaderSource& shaders = PainterShaders());
    bool started() const { return program_.program != 0; }
    // Deletes every GL object on the still-current context; pictures are kept
    // for the next start().
    void stop();
    // The context went away with everything on it: forgets every GL name
    // without calling GL. The next start() (on a new context) and paint()
    // upload the kept pictures again.
    void contextLost();

    // Keeps a picture under the caller's handle; it is uploaded when a frame
    // first needs it. False, with one log line, when it is malformed or larger
    // than the context's largest texture: quads on it draw nothing.
    bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) {
        return atlas_.add(handle, std::move(picture), name);
    }
    void removePicture(engine::TextureHandle handle) { atlas_.remove(handle); }
    bool hasPicture(engine::TextureHandle handle) const { return atlas_.has(handle); }
    // Places and uploads the pictures waiting, as the next paint() would;
    // returns the texture specifications made. Does nothing until started.
    int preparePictures() { return started() ? atlas_.prepare() : 0; }

    // Where a picture's pixels come from again. With a source the painter
    // drops a picture's pixels once they are uploaded and asks for them when
    // a new context or a repacking of the atlas needs them (the desktop
    // reads the file again); without one it keeps them. A source that fails
    // leaves that picture undrawn, with one log line.
    using PictureSource = PictureAtlas::PictureSource;
    void setPictureSource(PictureSource source) { atlas_.setSource(std::move(source)); }

    // Clears to the list's colour and paints its quads in order into the
    // framebuffer bound now, `frameWidth` x `frameHeight` pixels. Design
    // points become pixels through the view (one point per pixel, y up,
    // without one). Does nothing until started.
    void paint(const engine::DrawList& list, const engine::View* view, int frameWidth, int frameHeight) {
        paint(list, view, frameWidth, frameHeight, {0, 0, frameWidth, frameHeight, frameWidth, frameHeight});
    }
    // The frame scaled into `into` of the framebuffer.
    void paint(const engine::DrawList& list, const engine::View* view, int frameWidth, int frameHeight,
               const Placement& into);

    const FrameStats& lastFrame() const { return stats_; }
    // GL objects held now: the programs, two buffers, the atlas pages.
    std::size_t glObjectsHeld() const;
    std::size_t pageCount() const { return atlas_.pageCount(); }
    int maxTextureSize() const { return atlas_.maxTextureSize(); }

  private:
    struct Batch {
        int page; // -1: solid quads only so far, any shared page will do
        engine::BlendMode blend;
        int firstQuad, quadCount;
        bool solidProgram; // large solid quads, drawn without reading a texel
        bool opaque;       // large opaque pictures, drawn without blending
    };

    void forgetGlNames();
    // Batches of no area that make the driver build its code early; how many.
    int addWarmUps();
    void drawBatches(engine::Color4B clear, int frameWidth, int frameHeight, const Placement& into);
    void growVertexBuffer(std::size_t bytes);

    ShaderProgram program_, solidProgram_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0; // bytes
    int framesToWarmUp_ = 2;         // until the frame that draws every program in every blending once
    PictureAtlas atlas_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    FrameStats stats_;
};

} // namespace platform::gles2
