#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

enum class ResolutionPolicy {
    ExactFit, // design area stretched over the whole frame, aspect not kept
    ShowAll,  // whole design area visible, aspect kept, borders where needed
    NoBorder, // frame filled, aspect kept, parts of the design area cut off
};

// Maps the frame (pixels) onto the design area (points) the game lays out in.
class View {
  public:
    explicit View(std::string title = {}) : title_(std::move(title)) {}

    const std::string& getTitle() const { return title_; }

    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Until a design resolution is set, one point is one pixel of the frame.
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per design point, across and down.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the frame the design area covers, in pixels (origin top-left).
    Rect getViewport() const { return viewport_; }
    // The part of the design area that is on screen, in design points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setDpi(float dpi) { dpi_ = dpi; }
    float getDpi() const { return dpi_; }

    // Frame pixel (origin top-left) to design point (origin bottom-left), and back.
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 point) const;
    // Design points with the origin at the top-left ⇄ at the bottom-left.
    Vec2 convertToGL(Vec2 ui) const { return {ui.x, design_.height - ui.y}; }
    Vec2 convertToUI(Vec2 gl) const { return {gl.x, design_.height - gl.y}; }

  private:
    void recompute();

    std::string title_;
    Size frame_{320, 480};
    Size design_{320, 480};
    bool designSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_{0, 0, 320, 480};
    float dpi_ = 160;
};

} // namespace engine
