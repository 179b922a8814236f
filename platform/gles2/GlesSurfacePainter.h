#pragma once

#include <string>
#include <unordered_map>

#include "platform/common/SurfacePainter.h"
#include "platform/gles2/GlesPainter.h"

namespace platform::gles2 {

// The GPU painter behind the backends' painter interface, on a context the
// platform owns and makes current (a phone's renderer, a browser's WebGL).
// Given a picture reader it lets each picture's pixels go once uploaded and
// reads the files again for a context that replaces a lost one; without one
// it keeps every picture's pixels for that.
class GlesSurfacePainter : public SurfacePainter {
  public:
    GlesSurfacePainter() = default;
    GlesSurfacePainter(const GlesSurfacePainter&) = delete;
    GlesSurfacePainter& operator=(const GlesSurfacePainter&) = delete;

    bool start(engine::Size frame) override;
    void resize(engine::Size frame) override;
    void paint(const engine::DrawList& list, const engine::View* view) override;
    void contextLost() override { painter_.contextLost(); }
    void stop() override { painter_.stop(); }
    bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) override;
    void removePicture(engine::TextureHandle handle) override;
    void setPictureReader(PictureReader reader) override;
    void preparePictures() override { painter_.preparePictures(); }

    bool started() const { return painter_.started(); }

  private:
    GlesPainter painter_;
    std::unordered_map<engine::TextureHandle, std::string> names_; // what the reader is asked for
    PictureReader reader_;
    int width_ = 0, height_ = 0;
};

} // namespace platform::gles2
