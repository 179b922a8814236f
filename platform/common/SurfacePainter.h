#pragma once

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/common/Picture.h"

#include <functional>
#include <string>

namespace platform {

// What a backend draws with, whichever painter it is (the GPU painter on a
// phone's, a browser's or a desktop window's context, the software painter
// on a window's surface): started on a drawing context, given the frame's
// draw lists, told when the context is lost, stopped.
class SurfacePainter {
  public:
    virtual ~SurfacePainter() = default;
    // Sets up on the context current now, drawing `frame` pixels; false
    // (logged) when it cannot draw there, and the backend draws another way
    // or not at all. Pictures added before are drawn again from then on.
    virtual bool start(engine::Size frame) = 0;
    // The frame has another size on the same context.
    virtual void resize(engine::Size frame) = 0;
    // Paints the list as the frame: design points through `view` (one point
    // a pixel without one).
    virtual void paint(const engine::DrawList& list, const engine::View* view) = 0;
    // The context went away with everything in it: forget it, call nothing on it.
    virtual void contextLost() = 0;
    // Lets go of what the painter made on the context, still current;
    // pictures are kept for the next start.
    virtual void stop() = 0;
    // Keeps the picture (to draw it again on a later context); `name` is for
    // log lines. False (logged) when the painter refuses it, e.g. larger than
    // the context's largest texture. A painter that draws the backend's own
    // pictures (the desktop's software painter) takes none.
    virtual bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) = 0;
    virtual void removePicture(engine::TextureHandle handle) = 0;
    // Readies the pictures added since the last paint for drawing, without
    // painting: a backend that skips an unchanged frame still pays for its new
    // pictures in the frame they came, not all at once in the next painted one.
    virtual void preparePictures() {}

    // Reads a picture's pixels again by the name it was added under (the
    // backends give its file); false (warned) when it cannot.
    using PictureReader = std::function<bool(const std::string& name, Picture& out)>;
    // With a reader a painter may let a picture's pixels go once it has them
    // on the context, and read them again for the next one. Without one it
    // keeps them. A painter that keeps no pixels ignores it.
    virtual void setPictureReader(PictureReader /*reader*/) {}
};

} // namespace platform
