#include "platform/gles2/GlesSurfacePainter.h"

namespace platform::gles2 {

bool GlesSurfacePainter::start(engine::Size frame) {
    resize(frame);
    // A context lost without word (the platform missed it) leaves names that
    // mean nothing on the new one.
    if (painter_.started()) painter_.contextLost();
    return painter_.start();
}

void GlesSurfacePainter::resize(engine::Size frame) {
    width_ = int(frame.width);
    height_ = int(frame.height);
}

void GlesSurfacePainter::paint(const engine::DrawList& list, const engine::View* view) {
    painter_.paint(list, view, width_, height_);
}

} // namespace platform::gles2
