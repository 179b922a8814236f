/*
 * Cuts sprite sheets into named frames and registers them, with animations built from them, in the
 * Director's shared caches. `init` runs the sheet table through `EntryCacheAll`, which only
 * reserves each picture; `EntryCachePart` and `EntryCacheSprite` load theirs at once. The entry
 * methods return the manager itself, so calls can be chained. Results are found later by name in
 * the caches, not through this object.
 */
#include "runtime/AppImageManager.h"

#include "engine/Director.h"

#include <string>
#include <vector>

AppImageManager* AppImageManager::g_AppImageManager = nullptr;

namespace {

// A picture cut into equal cells: "standard2" has 13 columns and 4 rows of 82 x 112, so 52 frames
// over 1066 x 448 pixels.
struct Sheet {
    const char* name;
    int frameWidth;
    int frameHeight;
    int columns;
    int rows;
};

// "cardsuit2" appears twice: registering it again replaces it with the same.
constexpr Sheet kSheets[] = {
    {"standard2", 82, 112, 13, 4},  {"simple2", 82, 112, 8, 2},      {"blue2", 82, 112, 1, 1},
    {"glow2", 82, 112, 1, 1},       {"cardsuit2", 128, 128, 4, 1},   {"cardsuit3", 128, 128, 3, 4},
    {"suitflame2", 128, 128, 4, 1}, {"cardflame2", 128, 128, 1, 1},  {"flame2", 460, 228, 1, 1},
    {"cardsuit2", 128, 128, 4, 1},  {"starexplode", 128, 128, 4, 4}, {"piece", 80, 80, 5, 5},
};

engine::Ref<engine::Texture> LoadPicture(const char* name, const char* ext) {
    return engine::Director::Get().getTextureCache().addImage(std::string(name) + "." + ext);
}

// Frames need only the picture's name: its pixels are read at first use, or
// ahead of it by the splash's preloading, not while the splash is built.
engine::Ref<engine::Texture> ReservePicture(const char* name, const char* ext) {
    return engine::Director::Get().getTextureCache().reserveImage(std::string(name) + "." + ext);
}

// Column 3, row 2 of 82 x 112 cells starts at x 246, y 224.
engine::Ref<engine::SpriteFrame> AddFrame(const engine::Ref<engine::Texture>& texture, int column, int row, int width,
                                          int height, const std::string& frameName) {
    const engine::Rect rect(static_cast<float>(column * width), static_cast<float>(row * height),
                            static_cast<float>(width), static_cast<float>(height));
    engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrame::create(texture, rect, frameName);
    engine::Director::Get().getSpriteFrameCache().addSpriteFrame(frame, frameName);
    return frame;
}

} // namespace

AppImageManager* AppImageManager::Get() {
    if (g_AppImageManager == nullptr) g_AppImageManager = new AppImageManager();
    return g_AppImageManager;
}

// Does nothing harmful when no manager exists. Pointers from an earlier `Get` are dead afterwards,
// and the next `Get` makes a new manager.
void AppImageManager::Release() {
    delete g_AppImageManager;
    g_AppImageManager = nullptr;
}

bool AppImageManager::init() {
    for (const Sheet& sheet : kSheets) {
        EntryCacheAll(sheet.name, "png", sheet.frameWidth, sheet.frameHeight, sheet.columns, sheet.rows,
                      sheet.columns * sheet.rows);
    }
    return true;
}

// Frames are numbered row by row from 0: in "standard2", row 2, column 3 is 2 * 13 + 3, so
// "standard2_29". The animation takes the bare sheet name.
AppImageManager* AppImageManager::EntryCacheAll(const char* name, const char* ext, int frameWidth, int frameHeight,
                                                int columns, int rows, int count) {
    const engine::Ref<engine::Texture> texture = ReservePicture(name, ext);
    const std::string prefix = std::string(name) + "_";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            AddFrame(texture, c, r, frameWidth, frameHeight, prefix + std::to_string(r * columns + c));
    }
    engine::Director& director = engine::Director::Get();
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int n = 0; n < count; ++n) {
        engine::SpriteFrame* frame = director.getSpriteFrameCache().getSpriteFrameByName(prefix + std::to_string(n));
        // A number without a cached frame is left out, so the animation holds no null frame.
        if (frame != nullptr) frames.emplace_back(frame);
    }
    director.getAnimationCache().addAnimation(engine::Animation::create(std::move(frames), 0.0f, 1), name);
    return this;
}

// Makes one animation per row, with no underscore in the names: for "piece", row 1 is the
// animation "piece1" and its column 2 the frame "piece12". With at most ten columns the last digit
// is the column, which keeps frame names distinct.
AppImageManager* AppImageManager::EntryCachePart(const char* name, const char* ext, int frameWidth, int frameHeight,
                                                 int columns, int rows) {
    const engine::Ref<engine::Texture> texture = LoadPicture(name, ext);
    for (int r = 0; r < rows; ++r) {
        // A fresh list for each row, since the animation takes over the previous one.
        std::vector<engine::Ref<engine::SpriteFrame>> frames;
        for (int c = 0; c < columns; ++c) {
            frames.push_back(AddFrame(texture, c, r, frameWidth, frameHeight,
                                      std::string(name) + std::to_string(r) + std::to_string(c)));
        }
        engine::Director::Get().getAnimationCache().addAnimation(engine::Animation::create(std::move(frames), 0.0f, 1),
                                                                 std::string(name) + std::to_string(r));
    }
    return this;
}

AppImageManager* AppImageManager::EntryCacheSprite(const char* name, const char* ext) {
    // The returned reference is dropped; the call matters only for what it leaves in the texture
    // cache.
    LoadPicture(name, ext);
    return this;
}
