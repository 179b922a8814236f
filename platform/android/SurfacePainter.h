#pragma once

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/common/Picture.h"

#include <string>

namespace platform::android {

// What the Android backend needs of a GPU painter: a current context to
// start on, pictures as pixels under the engine's handles, and the frame.
class SurfacePainter {
  public:
    virtual ~SurfacePainter() = default;
    // A new context is current on this thread, drawing `frame` pixels; false
    // (logged) when it cannot draw there. Pictures added before are drawn
    // again from then on.
    virtual bool start(engine::Size frame) = 0;
    virtual void resize(engine::Size frame) = 0;
    // The context went away with everything in it: forget it, call no GL.
    virtual void contextLost() = 0;
    // Keeps the picture (to draw it again on a later context); `name` is for
    // log lines. False (logged) when the painter refuses it, e.g. larger than
    // the context's largest texture.
    virtual bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) = 0;
    virtual void removePicture(engine::TextureHandle handle) = 0;
    virtual void paint(const engine::DrawList& list, const engine::View& view) = 0;
};

} // namespace platform::android
