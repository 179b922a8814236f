/*
 * Builds 2D shapes as closures that map a point to a signed distance, so shapes can be nested
 * freely and evaluated later, pixel by pixel. The primitives capture plain numbers or a point list
 * by value. The combinators take ownership of their operands and call them at evaluation time, so
 * a compound shape depends on nothing outside itself. Combining relies on the sign convention: a
 * minimum joins, a maximum intersects and a negation swaps inside with outside.
 */
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::shapes {

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // First-order distance estimate: exact on the axes, close enough for art.
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = std::hypot(nx, ny);
        // Dividing by the gradient turns the unitless k, which is 1 on the outline, into pixels.
        // With rx 10, ry 5 and a point 20 right of the centre, k is 2 and the gradient 0.2, giving
        // (2 - 1) * 2 / 0.2 = 10.
        const float gradient = std::hypot(nx / rx, ny / ry);
        // At the centre k and the gradient both reach zero and the quotient would be NaN; the
        // nearest outline there is the shorter radius away.
        if (gradient < 1e-6f) {
            return -std::min(rx, ry);
        }
        return (k - 1.0f) * k / gradient;
    };
}

Shape roundedBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The half extents are shrunk by the radius, so subtracting it again at the end puts the
    // straight sides back in place and rounds only the corners.
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape stroke(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping the projection to the segment makes points past an end measure to that end,
        // which forms the round caps. A zero-length segment becomes a disc.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * t, py - dy * t) - width / 2;
    };
}

Shape polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        const std::size_t n = pts.size();
        // j trails i and starts at the last point, so the closing edge is included. With no points
        // the body never runs and the result is 1e9, far outside.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            // Even-odd test against a ray towards larger x. The first condition counts a shared
            // vertex once and skips horizontal edges, so the divisor is never zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

Shape ring(float cx, float cy, float radius, float width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - width / 2; };
}

Shape arc(float cx, float cy, float radius, float a0, float a1, float width) {
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        const float twoPi = 2 * std::numbers::pi_v<float>;
        // atan2 yields -pi to pi, so angles below a0 are lifted by whole turns before the
        // comparison: with a0 = 3, an angle of -3 becomes about 3.28.
        while (a < a0) {
            a += twoPi;
        }
        if (a <= a1) {
            return std::abs(std::hypot(x - cx, y - cy) - radius) - width / 2;
        }
        // Outside the sweep the nearest part of the arc is one of its two end points.
        const float d0 = std::hypot(x - (cx + radius * std::cos(a0)), y - (cy + radius * std::sin(a0)));
        const float d1 = std::hypot(x - (cx + radius * std::cos(a1)), y - (cy + radius * std::sin(a1)));
        return std::min(d0, d1) - width / 2;
    };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape grow(Shape a, float amount) {
    return [a = std::move(a), amount](float x, float y) { return a(x, y) - amount; };
}

Shape translate(Shape a, float dx, float dy) {
    return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

} // namespace assetgen::shapes
