#pragma once

#include "platform/common/SurfacePainter.h"
#include "platform/gles2/GlesPainter.h"

namespace platform::gles2 {

// The GPU painter behind the backends' painter interface, on a context the
// platform owns and makes current (a phone's renderer, a browser's WebGL).
// It keeps every picture's pixels, so a context that was lost gets them all
// again on the next one.
class GlesSurfacePainter : public SurfacePainter {
  public:
    bool start(engine::Size frame) override;
    void resize(engine::Size frame) override;
    void paint(const engine::DrawList& list, const engine::View* view) override;
    void contextLost() override { painter_.contextLost(); }
    void stop() override { painter_.stop(); }
    bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) override {
        return painter_.addPicture(handle, std::move(picture), name);
    }
    void removePicture(engine::TextureHandle handle) override { painter_.removePicture(handle); }
    void preparePictures() override { painter_.preparePictures(); }

    bool started() const { return painter_.started(); }

  private:
    GlesPainter painter_;
    int width_ = 0, height_ = 0;
};

} // namespace platform::gles2
