#include "platform/android/GlPainter.h"

#include "engine/Log.h"
#include "platform/gles2/GlesPainter.h"

namespace platform::android {

namespace {

// The GPU painter on the renderer's context. It keeps every picture's pixels,
// so a context that was lost gets them all again on the next one.
class Gles2SurfacePainter : public SurfacePainter {
  public:
    bool start(engine::Size frame) override {
        resize(frame);
        // A context lost without word (the Java side missed it) leaves names
        // that mean nothing on the new one.
        if (painter_.started()) painter_.contextLost();
        return painter_.start();
    }
    void resize(engine::Size frame) override {
        width_ = int(frame.width);
        height_ = int(frame.height);
    }
    void contextLost() override { painter_.contextLost(); }
    bool addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) override {
        return painter_.addPicture(handle, std::move(picture), name);
    }
    void removePicture(engine::TextureHandle handle) override { painter_.removePicture(handle); }
    void paint(const engine::DrawList& list, const engine::View& view) override {
        painter_.paint(list, &view, width_, height_);
    }

  private:
    platform::gles2::GlesPainter painter_;
    int width_ = 0, height_ = 0;
};

} // namespace

std::unique_ptr<SurfacePainter> MakeGlPainter() { return std::make_unique<Gles2SurfacePainter>(); }

} // namespace platform::android
