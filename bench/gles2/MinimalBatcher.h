#pragma once
// The reference for the GPU painter's cost: what a developer would write
// for the same frame without matching the software painter. One atlas
// texture (pictures on shelves, filtered everywhere), one vertex buffer, one
// draw call; the shader multiplies texel and tint. Additive quads share the
// draw call through premultiplied blending with their output alpha zeroed.
#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/common/Picture.h"

namespace bench {

class MinimalBatcher {
  public:
    // On the current context; error() tells what failed.
    MinimalBatcher();
    ~MinimalBatcher();
    MinimalBatcher(const MinimalBatcher&) = delete;
    MinimalBatcher& operator=(const MinimalBatcher&) = delete;

    const std::string& error() const { return error_; }
    // Uploaded at once into the atlas; false when it finds no room.
    bool addPicture(engine::TextureHandle handle, const platform::Picture& picture);
    void draw(const engine::DrawList& list, const engine::View* view, int width, int height);
    int drawCalls() const { return drawCalls_; }

  private:
    struct Spot {
        int x, y, width, height;
    };
    struct Vertex {
        float x, y, u, v;
        unsigned char color[4];
        unsigned char keep[4]; // 255: source-over, 0: additive light
    };

    std::string error_;
    GLuint program_ = 0, texture_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint position_ = -1, texel_ = -1, color_ = -1, keep_ = -1, frameSize_ = -1;
    std::map<engine::TextureHandle, Spot> spots_;
    int shelfX_ = 1, shelfY_ = 0, shelfHeight_ = 1; // texel 0,0 is white, for solid quads
    std::vector<Vertex> vertices_;
    std::size_t bufferBytes_ = 0;
    int drawCalls_ = 0;
};

} // namespace bench
