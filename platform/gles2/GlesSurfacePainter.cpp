/*
 * Forwards backend calls to one GlesPainter and keeps what that lacks: the frame size for each
 * paint, and picture names by handle, so a reader can supply dropped pixels again.
 */
#include "platform/gles2/GlesSurfacePainter.h"

namespace platform::gles2 {

bool GlesSurfacePainter::start(engine::Size frame) {
    resize(frame);
    // A context lost without word (the platform missed it) leaves names that
    // mean nothing on the new one.
    if (painter_.started()) painter_.contextLost();
    // With the old program name still held, this call would return true at once and build nothing.
    return painter_.start();
}

void GlesSurfacePainter::resize(engine::Size frame) {
    width_ = int(frame.width);
    height_ = int(frame.height);
}

bool GlesSurfacePainter::addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) {
    if (!painter_.addPicture(handle, std::move(picture), name)) return false;
    names_[handle] = name;
    return true;
}

void GlesSurfacePainter::removePicture(engine::TextureHandle handle) {
    painter_.removePicture(handle);
    names_.erase(handle);
}

void GlesSurfacePainter::setPictureReader(PictureReader reader) {
    reader_ = std::move(reader);
    if (!reader_) {
        // Without a source, prepare() stops dropping pixels after upload.
        painter_.setPictureSource(nullptr);
        return;
    }
    // Names are looked up when pixels are needed, so pictures added after this call are found too.
    painter_.setPictureSource([this](engine::TextureHandle handle, Picture& out) {
        const auto it = names_.find(handle);
        return it != names_.end() && reader_(it->second, out);
    });
}

void GlesSurfacePainter::paint(const engine::DrawList& list, const engine::View* view) {
    painter_.paint(list, view, width_, height_);
}

} // namespace platform::gles2
