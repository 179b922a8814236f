#include "platform/sdl/SdlBackend.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/PngFileWriter.h"
#include "platform/common/PngDecoder.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/common/SameDrawList.h"

namespace {

// The desktop's keys as the engine knows them; the rest stay the system's.
engine::KeyCode KeyCodeOfKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return engine::KeyCode::Back;
    case SDLK_LEFT: return engine::KeyCode::Left;
    case SDLK_RIGHT: return engine::KeyCode::Right;
    case SDLK_UP: return engine::KeyCode::Up;
    case SDLK_DOWN: return engine::KeyCode::Down;
    case SDLK_TAB: return engine::KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::KeyCode::Enter;
    case SDLK_SPACE: return engine::KeyCode::Space;
    case SDLK_PAGEUP: return engine::KeyCode::PageUp;
    case SDLK_PAGEDOWN: return engine::KeyCode::PageDown;
    case SDLK_z: return engine::KeyCode::Z;
    case SDLK_y: return engine::KeyCode::Y;
    case SDLK_r: return engine::KeyCode::R;
    default: return engine::KeyCode::None;
    }
}

} // namespace

namespace platform::sdl {

SdlBackend::SdlBackend(const WindowOptions& options)
    : width_(options.width), height_(options.height), pacer_(60, options.clock) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    videoUp_ = true;
    // Without a display SDL falls back to drivers that show nothing; running
    // there is only right when asked for (tests, measurements).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((asked == nullptr || *asked == '\0') && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error_ = "no display found (set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without one)";
        return;
    }
    if (!openWindow(options)) {
        return;
    }
}

bool SdlBackend::openWindow(const WindowOptions& options) {
    RendererDecision decision = decideRenderer(options.renderer);
    const WindowSize window = windowSizeOnScreen();
    if (decision.gpu && openGpuWindow(options, window, decision)) {
        engine::Log(engine::LogLevel::Info, "window: drawing with the GPU painter (%s)", decision.reason.c_str());
        return true;
    }
    if (SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION") == nullptr) {
        // Otherwise SDL would back the window's surface with an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window.width,
                                   window.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    auto software = std::make_unique<WindowSurfacePainter>(
        window_.get(), [this](engine::TextureHandle h) { return textures_.find(h); });
    if (!software->start(frameSizeInPixels())) {
        error_ = software->error();
        return false;
    }
    textures_.onRelease([painter = software.get()](const SDL_Surface* picture) { painter->forget(picture); });
    painter_ = std::move(software);
    engine::Log(engine::LogLevel::Info, "window: drawing with the software painter (%s)", decision.reason.c_str());
    return true;
}

bool SdlBackend::openGpuWindow(const WindowOptions& options, const WindowSize& window, RendererDecision& decision) {
    const auto giveUp = [&](std::string reason, bool forced) {
        gpu_ = nullptr;
        painter_.reset();
        window_.reset();
        decision = {false, forced, std::move(reason)};
        return false;
    };
    GlWindowPainter::PrepareWindowAttributes();
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window.width,
                                   window.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL));
    if (!window_) {
        return giveUp(std::string("no OpenGL window: ") + SDL_GetError(), decision.forced);
    }
    auto gpu = std::make_unique<GlWindowPainter>(window_.get(), width_, height_);
    gpu_ = gpu.get();
    painter_ = std::move(gpu);
    if (!gpu_->error().empty() || !gpu_->start(frameSizeInPixels())) {
        return giveUp(gpu_->error(), decision.forced);
    }
    if (!decision.forced && isSoftwareGl(gpu_->rendererName())) {
        return giveUp("OpenGL draws in software (" + gpu_->rendererName() + ")", false);
    }
    decision.reason += ", " + gpu_->version() + " on " + gpu_->rendererName();
    textures_ = TextureStore([this](engine::TextureHandle handle, platform::Picture picture, const std::string& path) {
        return gpu_->addPicture(handle, std::move(picture), path);
    });
    // The files stay where they are: the painter need not keep the pixels
    // once uploaded.
    gpu_->setPictureSource([this](engine::TextureHandle handle, platform::Picture& out) {
        const auto it = paths_.find(handle);
        return it != paths_.end() && LoadPngPixels(it->second, out);
    });
    return true;
}

WindowSize SdlBackend::windowSizeOnScreen() const {
    const WindowSize frame{width_, height_};
    // The offscreen and dummy drivers have no screen to fit.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) return frame;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return frame;
    const WindowSize window = FitWindow(frame, {usable.w, usable.h});
    if (window.width != frame.width || window.height != frame.height) {
        // The frame keeps its size, so the game lays out as asked; the window shows it scaled.
        engine::Log(engine::LogLevel::Info,
                    "window: %d x %d is larger than the screen's usable %d x %d: opened at %d x %d", frame.width,
                    frame.height, usable.w, usable.h, window.width, window.height);
    }
    return window;
}

SdlBackend::~SdlBackend() {
    audio_.shutdown();
    textures_ = TextureStore();
    gpu_ = nullptr;
    painter_.reset();
    window_.reset();
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

engine::Size SdlBackend::frameSizeInPixels() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

void SdlBackend::pace() {
    // A fixed 60 Hz timer: vsync would run the game faster on fast monitors.
    // The time a frame leaves over opens the audio device and starts the
    // gamepads once the first frame is on screen, then decodes the pictures loaded but not drawn yet
    // (the sprite sheets, while the splash shows), so that no later frame
    // waits for them.
    pacer_.wait([this](std::int64_t nanosecondsLeft) {
        if (framesPainted_ > 0 && !audio_.started() && nanosecondsLeft > kAudioStartTime) {
            audio_.start();
            return true;
        }
        if (framesPainted_ > 0 && !gamepads_.started() && nanosecondsLeft > kGamepadStartTime) {
            gamepads_.start();
            return true;
        }
        return textures_.decodeAhead(nanosecondsLeft);
    });
}

bool SdlBackend::waitForNextFrame() {
    if (!error_.empty()) {
        return false;
    }
    pace();
    // Events are read here rather than in pollInput: while the app is in the
    // background the engine stops its frames and would never poll, but the
    // window must still notice being restored or closed.
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    gamepads_.repeat(pacer_.now(), pending_);
    return !quit_;
}

void SdlBackend::handle(const SDL_Event& event) {
    using engine::InputEvent;
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
            repaint_ = true; // what the window showed may be gone
        }
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
            background_ = true;
            pending_.push_back(InputEvent::lifecycle(InputEvent::Type::EnterBackground));
        } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                   background_) {
            background_ = false;
            pending_.push_back(InputEvent::lifecycle(InputEvent::Type::EnterForeground));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            const SDL_FPoint p = toFrame(event.button.x, event.button.y);
            pending_.push_back(InputEvent::touch(InputEvent::Type::TouchBegan, 0, p.x, p.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown_) {
            const SDL_FPoint p = toFrame(event.motion.x, event.motion.y);
            pending_.push_back(InputEvent::touch(InputEvent::Type::TouchMoved, 0, p.x, p.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            const SDL_FPoint p = toFrame(event.button.x, event.button.y);
            pending_.push_back(InputEvent::touch(InputEvent::Type::TouchEnded, 0, p.x, p.y));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const engine::KeyCode code = KeyCodeOfKey(event.key.keysym.sym);
        if (code == engine::KeyCode::None) break;
        // A held key repeats only where repeating means something (a move).
        if (event.key.repeat != 0 && !engine::KeyRepeats(code)) break;
        const Uint16 mod = event.key.keysym.mod;
        const std::uint8_t modifiers = static_cast<std::uint8_t>(((mod & KMOD_SHIFT) != 0 ? engine::kKeyShift : 0) |
                                                                 ((mod & KMOD_CTRL) != 0 ? engine::kKeyCtrl : 0));
        pending_.push_back(InputEvent::keyEvent(
            event.type == SDL_KEYDOWN ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased, code, modifiers));
        break;
    }
    default: gamepads_.handle(event, pacer_.now(), pending_); break;
    }
}

SDL_FPoint SdlBackend::toFrame(int x, int y) const {
    return painter_ ? painter_->toFrame(x, y) : SDL_FPoint{static_cast<float>(x), static_cast<float>(y)};
}

void SdlBackend::pollInput(std::vector<engine::InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

engine::TextureInfo SdlBackend::loadTexture(const std::string& fullPath) {
    const engine::TextureInfo info = textures_.load(fullPath);
    if (info.handle != engine::kNoTexture) {
        paths_[info.handle] = fullPath;
    }
    return info;
}

void SdlBackend::releaseTexture(engine::TextureHandle handle) {
    textures_.release(handle);
    if (painter_) {
        painter_->removePicture(handle);
    }
    paths_.erase(handle);
}

void SdlBackend::drawFrame(const engine::DrawList& list) {
    if (!painter_) {
        return;
    }
    // The same list as last time: the window still shows it.
    const bool same = sameDrawList(list, lastFrame_);
    if (same && !repaint_) {
        painter_->preparePictures();
        return;
    }
    if (repaint_) {
        painter_->windowExposed();
    }
    repaint_ = false;
    const engine::Director* director = engine::Director::IfAlive();
    painter_->paint(list, director != nullptr ? director->getView() : nullptr);
    if (same && painter_->keepsItsFrame()) {
        return; // shown again, nothing painted anew
    }
    lastFrame_.quads.assign(list.quads.begin(), list.quads.end());
    lastFrame_.clearColor = list.clearColor;
    ++framesPainted_;
}

bool SdlBackend::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool SdlBackend::saveFrameAsPng(const std::string& path, std::string& error) {
    // Drawn again offscreen: a window's back buffer cannot be read back
    // reliably after it was presented. A GPU-drawn frame is drawn again by
    // the GPU painter and read back, so that it shows what the window shows.
    const engine::Director* director = engine::Director::IfAlive();
    const engine::View* view = director != nullptr ? director->getView() : nullptr;
    if (gpu_) {
        std::vector<std::uint8_t> rgba;
        if (!gpu_->readFrame(lastFrame_, view, rgba, error)) {
            return false;
        }
        SurfacePtr frame(
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
        if (!frame) {
            error = std::string("cannot hold the frame: ") + SDL_GetError();
            return false;
        }
        return WritePngFile(frame.get(), path, error);
    }
    OffscreenRenderer offscreen(width_, height_);
    if (!offscreen.error().empty()) {
        error = offscreen.error();
        return false;
    }
    offscreen.draw(lastFrame_, view, [this](engine::TextureHandle h) {
        auto it = paths_.find(h);
        return it != paths_.end() ? &it->second : nullptr;
    });
    return offscreen.savePng(path, error);
}

} // namespace platform::sdl
