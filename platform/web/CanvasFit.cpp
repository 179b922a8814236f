/*
 * Turns the browser window's size into the canvas's shape and box, by arithmetic alone.
 */
#include "platform/web/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

namespace {
constexpr double kShortestAspect = 1.5;
} // namespace

double PortraitAspect(double windowWidth, double windowHeight) {
    // Written as negations so that NaN also takes the fallback.
    if (!(windowWidth > 0) || !(windowHeight > 0)) return kShortestAspect;
    return std::max(windowHeight / windowWidth, kShortestAspect);
}

CanvasBox FitCanvas(double windowWidth, double windowHeight, double devicePixelRatio, double aspect) {
    const double w = windowWidth > 0 ? windowWidth : 0;
    const double h = windowHeight > 0 ? windowHeight : 0;
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    if (!(aspect > 0)) aspect = kShortestAspect;
    CanvasBox box;
    // A 1200 × 900 window at aspect 1.5 gives min(1200, 600) = 600 wide, 900 high, left 300; at
    // ratio 2 the buffer is 1200 × 1800.
    box.width = std::min(w, h / aspect);
    box.height = box.width * aspect;
    box.left = (w - box.width) / 2;
    box.top = (h - box.height) / 2;
    box.pixelWidth = std::max(1, int(std::lround(box.width * ratio)));
    box.pixelHeight = std::max(1, int(std::lround(box.height * ratio)));
    return box;
}

} // namespace platform::web
