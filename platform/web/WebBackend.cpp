#include "platform/web/WebBackend.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/common/PngDecoder.h"
#include "platform/common/SameDrawList.h"
#include "platform/gles2/GlesSurfacePainter.h"
#include "platform/web/DecodeAhead.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace platform::web {

namespace {

constexpr const char* kCanvas = "#canvas";

struct WindowSize {
    double width, height, pixelRatio;
};

WindowSize CurrentWindow() {
    return {EM_ASM_DOUBLE({ return window.innerWidth; }), EM_ASM_DOUBLE({ return window.innerHeight; }),
            emscripten_get_device_pixel_ratio()};
}

EM_JS(void, PlaceCanvas, (double left, double top, double width, double height), {
    var style = document.getElementById('canvas').style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
});

// The browser's events carry the backend as a plain pointer, which the destructor withdraws before
// the object goes.
EM_BOOL OnContextLost(int, const void*, void* user) {
    static_cast<WebBackend*>(user)->contextLost();
    return EM_TRUE; // asks the browser to give it back
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    static_cast<WebBackend*>(user)->contextRestored();
    return EM_FALSE;
}

// With 'noopener' the browser gives no handle of the tab, opened or not.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

} // namespace

WebBackend::WebBackend(const engine::SurfaceAttributes& surface)
    : painter_(std::make_unique<gles2::GlesSurfacePainter>()) {
    // The package's files stay in memory: the painter reads a picture again
    // for a restored context rather than keep its pixels.
    painter_->setPictureReader(LoadPngPixels);
    const WindowSize window = CurrentWindow();
    aspect_ = PortraitAspect(window.width, window.height);
    layOut();
    resized_ = false;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The canvas is opaque: the game clears every frame, and the page behind
    // it must not show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = surface.depthBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.stencil = surface.stencilBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.antialias = surface.multisamples > 0 ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The painter needs WebGL 1 alone: asking the browser for each of its
    // extensions would only lengthen the start.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error_ = "this browser cannot draw the game (no WebGL)";
        context_ = 0;
    }
}

bool WebBackend::startPainting() {
    if (!error_.empty()) return false;
    if (!painter_->start(frameSizeInPixels())) {
        error_ = "this browser's WebGL cannot draw the game";
        return false;
    }
    painting_ = true;
    // The atlas's first page now, while the game is not yet up: the first
    // frame has enough to do.
    painter_->preparePictures();
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, OnContextRestored);
    return true;
}

WebBackend::~WebBackend() {
    if (context_ <= 0) return;
    if (painting_) {
        emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
        painter_->stop();
    }
    emscripten_webgl_destroy_context(context_);
}

void WebBackend::contextLost() {
    painter_->contextLost();
    repaint_ = true;
    ++contextLosses_;
}

void WebBackend::contextRestored() {
    ++contextRestores_;
    repaint_ = true;
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS ||
        !painter_->start(frameSizeInPixels())) {
        engine::Log(engine::LogLevel::Error, "the drawing context came back unusable: the game shows nothing");
    }
}

void WebBackend::layOut() {
    const WindowSize window = CurrentWindow();
    const CanvasBox box = FitCanvas(window.width, window.height, window.pixelRatio, aspect_);
    if (box.pixelWidth != box_.pixelWidth || box.pixelHeight != box_.pixelHeight) {
        emscripten_set_canvas_element_size(kCanvas, box.pixelWidth, box.pixelHeight);
        painter_->resize({float(box.pixelWidth), float(box.pixelHeight)});
        resized_ = true;
        repaint_ = true;
    }
    if (box.left != box_.left || box.top != box_.top || box.width != box_.width || box.height != box_.height) {
        PlaceCanvas(box.left, box.top, box.width, box.height);
    }
    box_ = box;
    input_.setCanvasBox(box_);
}

bool WebBackend::takeResize() {
    // Reads and clears the flag, so each change of the buffer is reported once; a box that merely
    // moved gives false.
    layOut();
    const bool changed = resized_;
    resized_ = false;
    return changed;
}

bool WebBackend::pageHidden() const {
    EmscriptenVisibilityChangeEvent state;
    // If the browser cannot tell, the page counts as visible.
    return emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.hidden;
}

engine::Size WebBackend::frameSizeInPixels() const { return {float(box_.pixelWidth), float(box_.pixelHeight)}; }

// Phones report 160 dots per inch for each device pixel per CSS pixel.
float WebBackend::screenDpi() const { return float(160.0 * emscripten_get_device_pixel_ratio()); }

engine::TextureInfo WebBackend::loadTexture(const std::string& fullPath) {
    Picture picture;
    if (!DecodeAhead::TakePicture(fullPath, picture)) {
        std::optional<DecodedPng> png = LoadPngFile(fullPath);
        if (!png) return {};
        picture = std::move(png->picture);
    }
    const engine::TextureInfo info{nextTexture_++, picture.width, picture.height};
    if (!painter_->addPicture(info.handle, std::move(picture), fullPath)) return {};
    picturesAdded_ = true;
    return info;
}

void WebBackend::releaseTexture(engine::TextureHandle handle) { painter_->removePicture(handle); }

void WebBackend::drawFrame(const engine::DrawList& list) {
    const engine::View* view = engine::Director::Get().getView();
    const engine::Rect viewport = view != nullptr ? view->getViewport() : engine::Rect();
    // Pictures added or gone change nothing on the canvas until a quad uses
    // them, and such a list differs from the last (handles are never reused).
    const bool unchanged = !repaint_ && viewport == lastViewport_ && sameDrawList(list, lastFrame_);
    const bool added = std::exchange(picturesAdded_, false);
    if (unchanged) {
        if (added) painter_->preparePictures();
        return;
    }
    painter_->paint(list, view);
    ++paints_;
    repaint_ = false;
    lastViewport_ = viewport;
    lastFrame_.quads.assign(list.quads.begin(), list.quads.end());
    lastFrame_.clearColor = list.clearColor;
}

bool WebBackend::openUrl(const std::string& url) {
    OpenInNewTab(url.c_str());
    return true;
}

} // namespace platform::web
