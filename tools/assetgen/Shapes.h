#pragma once
// Signed-distance shapes (pixels, negative inside) and ways to combine them.
#include <utility>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen::shapes {

Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
// Axis-aligned box from (x0, y0) to (x1, y1) with rounded corners.
Shape roundedBox(float x0, float y0, float x1, float y1, float radius);
// A line segment with round caps, `width` thick.
Shape stroke(float ax, float ay, float bx, float by, float width);
// A closed polygon (any winding).
Shape polygon(std::vector<std::pair<float, float>> points);
// A circle outline `width` thick.
Shape ring(float cx, float cy, float radius, float width);
// Circular arc outline from angle a0 to a1 (radians, y downward), round caps.
Shape arc(float cx, float cy, float radius, float a0, float a1, float width);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
// Grows (positive) or shrinks (negative) a shape by `amount` pixels.
Shape grow(Shape a, float amount);
Shape translate(Shape a, float dx, float dy);

} // namespace assetgen::shapes
