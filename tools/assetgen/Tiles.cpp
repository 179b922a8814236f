// The target shape on the playfield: a dark body made of full cells, a cream
// rim drawn in the quarters of the cells around it, and corner pieces that
// round the outer corners. Tiles are drawn at a third of their pixel size, so
// a cell is 80 px and a quarter 40 px; the rim is 10 px wide everywhere so that
// neighbouring tiles meet without a seam.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

constexpr int kCell = 80;
constexpr int kQuarter = kCell / 2;
constexpr float kRim = 10;        // rim width
constexpr float kCorner = 18;     // radius of the body's outer corners
constexpr float kInnerFillet = 6; // rounding of the rim where it turns inward
constexpr float kEdgeLine = 1.3f; // dark line at the body's edge and rim's outer edge

// Distance to a quarter-plane region with its corner at (cx, cy), opening in
// direction (dx, dy), its corner rounded by `radius`. Negative inside.
float quarterPlane(float x, float y, float cx, float cy, float dx, float dy, float radius) {
    const float lx = (x - cx) * dx, ly = (y - cy) * dy;
    const float qx = radius - lx, qy = radius - ly;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float smooth(float edge0, float edge1, float v) {
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Paints rim and body edge for one tile, given the distance to the shape's
// body and the distance to the outer edge of the rim (both negative inside).
template <typename Body, typename Outer> Canvas rimTile(int size, Body body, Outer outer) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float b = body(px, py), o = outer(px, py);
            // Rim: outside the body, inside the outer edge.
            const float rim = std::clamp(0.5f + b, 0.0f, 1.0f) * std::clamp(0.5f - o, 0.0f, 1.0f);
            if (rim > 0) {
                // A little light along the middle of the rim gives it some depth.
                const float across = std::clamp(b / kRim, 0.0f, 1.0f);
                Rgba colour = scaled(palette::kRim, 1.0f + 0.08f * (1.0f - std::abs(across - 0.45f) * 2));
                colour = mix(colour, palette::kRimEdge, smooth(-kEdgeLine - 0.5f, -kEdgeLine + 0.5f, o));
                c.blend(x, y, colour, rim);
            }
            // The body's own edge line, matching the one the full tile draws.
            const float line = std::clamp(0.5f - b, 0.0f, 1.0f) * std::clamp(b + kEdgeLine + 0.5f, 0.0f, 1.0f);
            if (line > 0 && b < 0) {
                c.blend(x, y, palette::kBoardGrid, line);
            }
        }
    }
    return c;
}

} // namespace

std::string writeTiles(const std::string& dir) {
    std::string error;

    Canvas full(kCell, kCell);
    full.fill([](float, float) { return -1.0f; }, palette::kBoardBody);
    // A faint grid: each cell darkens its own border, so two cells make one line.
    full.fill(shapes::subtract([](float, float) { return -1.0f; },
                               [](float x, float y) {
                                   const float e = kEdgeLine;
                                   return std::max(std::max(e - x, x - (kCell - e)), std::max(e - y, y - (kCell - e)));
                               }),
              palette::kBoardGrid);
    save(full, dir, "Tile_ALL.png", error);

    // Outer corners: 80 x 80 centred on the cell's corner; the shape cell lies
    // in the quarter named by the corner's opposite direction.
    struct Corner {
        const char* name;
        float dx, dy; // direction from the corner point into the shape cell
    };
    for (const Corner& k : {Corner{"NW", 1, 1}, Corner{"NE", -1, 1}, Corner{"SW", 1, -1}, Corner{"SE", -1, -1}}) {
        const float m = kQuarter;
        const auto body = [k, m](float x, float y) { return quarterPlane(x, y, m, m, k.dx, k.dy, kCorner); };
        const auto outer = [body](float x, float y) { return body(x, y) - kRim; };
        save(rimTile(kCell, body, outer), dir, std::string("Tile_F_20_") + k.name + ".png", error);
    }

    // Straight edges: a 40 x 40 quarter with the shape beyond one side.
    struct Edge {
        const char* name;
        float nx, ny; // unit vector from the quarter towards the shape
    };
    for (const Edge& e : {Edge{"Tile_E_11_N.png", 0, -1}, Edge{"Tile_E_11_S.png", 0, 1}, Edge{"Tile_E_12_W.png", -1, 0},
                          Edge{"Tile_E_12_E.png", 1, 0}}) {
        const auto body = [e](float x, float y) {
            // Distance to the side the shape lies beyond (negative past it).
            if (e.ny < 0) return y;
            if (e.ny > 0) return kQuarter - y;
            if (e.nx < 0) return x;
            return kQuarter - x;
        };
        const auto outer = [body](float x, float y) { return body(x, y) - kRim; };
        save(rimTile(kQuarter, body, outer), dir, e.name, error);
    }

    // Inner corners: the shape lies beyond two sides of the quarter; the rim
    // turns with a small rounding on its felt side.
    for (const Corner& k : {Corner{"NW", -1, -1}, Corner{"NE", 1, -1}, Corner{"SW", -1, 1}, Corner{"SE", 1, 1}}) {
        const float ox = k.dx < 0 ? 0.0f : kQuarter, oy = k.dy < 0 ? 0.0f : kQuarter;
        const auto body = [k, ox, oy](float x, float y) {
            const float toSideX = (x - ox) * -k.dx, toSideY = (y - oy) * -k.dy;
            return std::min(toSideX, toSideY);
        };
        const auto outer = [k, ox, oy](float x, float y) {
            const float felt = quarterPlane(x, y, ox - k.dx * kRim, oy - k.dy * kRim, -k.dx, -k.dy, kInnerFillet);
            return -felt;
        };
        save(rimTile(kQuarter, body, outer), dir, std::string("Tile_E_13_") + k.name + ".png", error);
    }
    return error;
}

} // namespace assetgen
