#pragma once
// The GPU painter's pictures: kept as pixels (or fetched again from a
// source), placed on shared atlas pages by a skyline packer (a picture too
// big for a page gets one of its own), uploaded once per context when a frame
// first needs them. Pictures that come together are placed largest first; a
// picture that finds no room has the whole set packed anew before it opens a
// page, so the game's pictures share one page in whatever order they come. Every shared page has a white texel at (0,
// 0) for solid quads.
#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/DrawList.h"
#include "platform/gles2/AtlasPacker.h"
#include "platform/common/Picture.h"
#include "platform/gles2/QuadVertices.h"

namespace platform::gles2 {

class PictureAtlas {
  public:
    // Largest page: big enough for every picture of the game on one page,
    // small enough for any phone.
    static constexpr int kPageSize = 2048;
    static constexpr AtlasSpot kWhiteTexel{0, 0, 1, 1};

    using PictureSource = std::function<bool(engine::TextureHandle, Picture&)>;

    // A picture as a frame draws it; null when unknown, refused or not up yet.
    struct Placed {
        int page;
        AtlasSpot spot;
        bool opaque = false; // every pixel's alpha 255
    };
    const Placed* find(engine::TextureHandle handle) const;

    bool add(engine::TextureHandle handle, Picture picture, const std::string& name);
    void remove(engine::TextureHandle handle);
    bool has(engine::TextureHandle handle) const { return pictures_.count(handle) != 0; }
    void setSource(PictureSource source) { source_ = std::move(source); }

    // A new context's largest texture: a page size of its own places every
    // picture anew.
    void useContext(int maxTextureSize);
    int maxTextureSize() const { return maxTextureSize_; }
    // The pages' textures are gone with their context (or deleted): every
    // picture goes up again. `deleteTextures` deletes them first.
    void forgetTextures();
    void deleteTextures();
    // Places and uploads what is waiting, on the current context; returns the
    // texture specifications made.
    int prepare();

    bool shared(int page) const { return pages_[static_cast<std::size_t>(page)].shared; }
    int firstSharedPage() const;
    // Binds a page's texture; returns its size for texel coordinates.
    void bind(int page, int& width, int& height) const;
    std::size_t pageCount() const { return pages_.size(); }
    std::size_t texturesHeld() const;

  private:
    struct Page {
        GLuint texture = 0;
        AtlasPacker packer;
        bool shared = true; // false: one picture too big to share a page
        int live = 0;       // pictures on it
    };
    struct Entry {
        Picture pixels; // empty rgba once uploaded when a source can give them again
        std::string name;
        Placed placed{-1, {}}; // page -1: not placed yet
        bool uploaded = false;
    };

    bool tooLarge(const Entry& e) const;
    bool fetchAgain(engine::TextureHandle handle, Entry& e);
    bool place(engine::TextureHandle handle, Entry& e);
    int newPage(int width, int height, bool shared);
    // Places every picture of the shared pages and those waiting anew, as one
    // set, on the shared pages there are; false (nothing changed) when they do
    // not fit.
    bool packSharedSet();
    void makePageTexture(Page& page);
    void queueEverything();

    int maxTextureSize_ = 0; // of the context last used
    int pageSize_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<engine::TextureHandle, Entry> pictures_;
    std::vector<engine::TextureHandle> pending_; // to place or upload, in the order they came
    PictureSource source_;
    int uploads_ = 0;
};

} // namespace platform::gles2
