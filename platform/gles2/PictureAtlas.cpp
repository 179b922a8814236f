#include "platform/gles2/PictureAtlas.h"

#include <algorithm>

#include "engine/Log.h"

namespace platform::gles2 {

namespace {

// Free texels right of and below each picture on a shared page.
constexpr int kGap = 1;

// Largest first packs a set tightest: longest side, then area; handles break
// ties so that the layout does not depend on the map's order.
bool PacksBefore(const Picture& a, engine::TextureHandle ha, const Picture& b, engine::TextureHandle hb) {
    const int sideA = std::max(a.width, a.height), sideB = std::max(b.width, b.height);
    if (sideA != sideB) return sideA > sideB;
    const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
    return areaA != areaB ? areaA > areaB : ha < hb;
}

} // namespace

// A picture still queued, or one whose pixels could not be fetched again, is known to has() yet
// gives null here. The pointer stays good while the entry exists, but a repack changes what it
// points to.
const PictureAtlas::Placed* PictureAtlas::find(engine::TextureHandle handle) const {
    auto it = pictures_.find(handle);
    return it != pictures_.end() && it->second.uploaded ? &it->second.placed : nullptr;
}

// The page size is the smaller of kPageSize and the context's limit: a limit of 4096 gives 2048, a
// limit of 1024 gives 1024. With the size unchanged the layout is kept and only the pixels are
// queued.
void PictureAtlas::useContext(int maxTextureSize) {
    maxTextureSize_ = std::max(1, maxTextureSize);
    const int pageSize = std::min(kPageSize, maxTextureSize_);
    if (pageSize != pageSize_) {
        // A context with another page size: every picture is placed anew.
        pageSize_ = pageSize;
        pages_.clear();
        for (auto& [handle, entry] : pictures_) {
            entry.placed.page = -1;
        }
    }
    queueEverything();
}

void PictureAtlas::queueEverything() {
    pending_.clear();
    for (auto& [handle, entry] : pictures_) {
        entry.uploaded = false;
        pending_.push_back(handle);
    }
    // The map's order is unspecified; sorting by handle makes the order of placing and uploading
    // repeatable.
    std::sort(pending_.begin(), pending_.end());
}

void PictureAtlas::forgetTextures() {
    for (Page& page : pages_) {
        page.texture = 0;
    }
    // Placements stay (they are ours, not GL's); the pixels go up again.
    queueEverything();
}

void PictureAtlas::deleteTextures() {
    for (Page& page : pages_) {
        if (page.texture != 0) {
            glDeleteTextures(1, &page.texture);
        }
    }
    forgetTextures();
}

std::size_t PictureAtlas::texturesHeld() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != 0; }));
}

int PictureAtlas::firstSharedPage() const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].shared) {
            return static_cast<int>(i);
        }
    }
    return 0; // prepare() makes one before any frame draws
}

// The index is not checked: it has to come from a found picture, or from firstSharedPage() after
// prepare().
void PictureAtlas::bind(int page, int& width, int& height) const {
    const Page& p = pages_[static_cast<std::size_t>(page)];
    glBindTexture(GL_TEXTURE_2D, p.texture);
    width = p.packer.width();
    height = p.packer.height();
}

// Before the first useContext() the limit is 0 and nothing counts as too large, so place() asks
// again once the limit is known.
bool PictureAtlas::tooLarge(const Entry& e) const {
    return maxTextureSize_ > 0 && (e.pixels.width > maxTextureSize_ || e.pixels.height > maxTextureSize_);
}

bool PictureAtlas::add(engine::TextureHandle handle, Picture picture, const std::string& name) {
    remove(handle);
    if (handle == engine::kNoTexture || picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        engine::Log(engine::LogLevel::Warning, "GPU painter: picture %s has no pixels it can use", name.c_str());
        return false;
    }
    Entry entry;
    entry.pixels = std::move(picture);
    entry.name = name;
    entry.placed.opaque = true;
    for (std::size_t i = 3; i < entry.pixels.rgba.size() && entry.placed.opaque; i += 4) {
        entry.placed.opaque = entry.pixels.rgba[i] == 255;
    }
    if (tooLarge(entry)) {
        engine::Log(engine::LogLevel::Warning, "GPU painter: picture %s (%dx%d) is larger than the GPU's textures (%d)",
                    name.c_str(), entry.pixels.width, entry.pixels.height, maxTextureSize_);
        return false;
    }
    pictures_.emplace(handle, std::move(entry));
    pending_.push_back(handle);
    return true;
}

void PictureAtlas::remove(engine::TextureHandle handle) {
    auto it = pictures_.find(handle);
    if (it == pictures_.end()) {
        return;
    }
    const int pageIndex = it->second.placed.page;
    pictures_.erase(it);
    std::erase(pending_, handle);
    if (pageIndex < 0) {
        return;
    }
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    if (--page.live > 0) {
        return;
    }
    if (page.shared) {
        // An empty page starts over; its texture stays for the next pictures.
        page.packer.reset();
        page.packer.place(kWhiteTexel.width, kWhiteTexel.height);
    } else {
        if (page.texture != 0) { // zero once the context is gone
            glDeleteTextures(1, &page.texture);
        }
        page = Page{0, AtlasPacker(0, 0, 0), false, 0}; // a free slot for the next big picture
    }
}

int PictureAtlas::newPage(int width, int height, bool shared) {
    // A page for a single picture needs no gap, as its texture has exactly the picture's size.
    Page page{0, AtlasPacker(width, height, shared ? kGap : 0), shared, 0};
    if (shared) {
        page.packer.place(kWhiteTexel.width, kWhiteTexel.height); // at (0, 0): solid quads read it
    }
    // Reuses the slot of a big picture that went.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i].shared && pages_[i].live == 0 && pages_[i].texture == 0) {
            pages_[i] = std::move(page);
            return static_cast<int>(i);
        }
    }
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size() - 1);
}

bool PictureAtlas::place(engine::TextureHandle handle, Entry& e) {
    const int w = e.pixels.width, h = e.pixels.height;
    if (tooLarge(e)) {
        engine::Log(engine::LogLevel::Warning, "GPU painter: picture %s (%dx%d) is larger than the GPU's textures (%d)",
                    e.name.c_str(), w, h, maxTextureSize_);
        pictures_.erase(handle);
        return false;
    }
    const auto putOn = [&](int index) {
        Page& page = pages_[static_cast<std::size_t>(index)];
        if (auto at = page.packer.place(w, h)) {
            e.placed.page = index;
            e.placed.spot = {at->x, at->y, w, h};
            ++page.live;
            return true;
        }
        return false;
    };
    if (w + kGap > pageSize_ || h + kGap > pageSize_) {
        return putOn(newPage(w, h, false));
    }
    std::size_t shared = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].shared) {
            ++shared;
            if (putOn(static_cast<int>(i))) {
                return true;
            }
        }
    }
    // Full as packed so far: the whole set packed anew, largest first, may
    // still fit the pages there are (pictures that came in another order, or
    // room that removed ones left); else this one starts a page.
    if (shared > 0 && packSharedSet()) {
        return true;
    }
    return putOn(newPage(pageSize_, pageSize_, true));
}

bool PictureAtlas::packSharedSet() {
    std::vector<std::size_t> sharedPages;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].shared) {
            sharedPages.push_back(i);
        }
    }
    // Every picture that shares a page, or waits to be placed on one.
    std::vector<engine::TextureHandle> set;
    for (auto& [handle, entry] : pictures_) {
        const bool onShared = entry.placed.page >= 0 && pages_[static_cast<std::size_t>(entry.placed.page)].shared;
        const bool fitsShared = entry.pixels.width + kGap <= pageSize_ && entry.pixels.height + kGap <= pageSize_;
        if (onShared || (entry.placed.page < 0 && fitsShared && !tooLarge(entry))) {
            set.push_back(handle);
        }
    }
    std::sort(set.begin(), set.end(), [this](engine::TextureHandle a, engine::TextureHandle b) {
        return PacksBefore(pictures_.at(a).pixels, a, pictures_.at(b).pixels, b);
    });
    std::vector<AtlasPacker> trial(sharedPages.size(), AtlasPacker(pageSize_, pageSize_, kGap));
    std::vector<Placed> placed;
    std::vector<int> live(sharedPages.size(), 0);
    for (AtlasPacker& packer : trial) {
        packer.place(kWhiteTexel.width, kWhiteTexel.height);
    }
    for (engine::TextureHandle handle : set) {
        const Picture& p = pictures_.at(handle).pixels;
        std::optional<quads::PixelRect> at;
        std::size_t k = 0;
        for (; k < trial.size() && !(at = trial[k].place(p.width, p.height)); ++k) {}
        if (!at) {
            return false; // nothing changed
        }
        ++live[k];
        placed.push_back(
            {static_cast<int>(sharedPages[k]), {at->x, at->y, p.width, p.height}, pictures_.at(handle).placed.opaque});
    }
    for (std::size_t k = 0; k < sharedPages.size(); ++k) {
        pages_[sharedPages[k]].packer = trial[k];
        pages_[sharedPages[k]].live = live[k];
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
        Entry& e = pictures_.at(set[i]);
        e.placed = placed[i];
        e.uploaded = false;
        pending_.push_back(set[i]); // goes up again, also when it went up earlier in this prepare()
    }
    return true;
}

void PictureAtlas::makePageTexture(Page& page) {
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Filtering without mipmaps; edges clamped (pages need not be powers of two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page.packer.width(), page.packer.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    ++uploads_;
    // Storage made from a null pointer has undefined texels, so the white one must be written
    // before a solid quad reads it.
    if (page.shared) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexSubImage2D(GL_TEXTURE_2D, 0, kWhiteTexel.x, kWhiteTexel.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
}

// The size has to match because the spot on the page was cut for the old one; larger pixels would
// run over a neighbour or off the page. The entry changes only on success.
bool PictureAtlas::fetchAgain(engine::TextureHandle handle, Entry& e) {
    Picture again;
    if (source_ && source_(handle, again) && again.width == e.pixels.width && again.height == e.pixels.height &&
        again.rgba.size() == static_cast<std::size_t>(again.width) * static_cast<std::size_t>(again.height) * 4) {
        e.pixels = std::move(again);
        return true;
    }
    engine::Log(engine::LogLevel::Warning, "GPU painter: picture %s cannot be had again for a new context: not drawn",
                e.name.c_str());
    return false;
}

int PictureAtlas::prepare() {
    uploads_ = 0;
    if (std::none_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.shared; })) {
        newPage(pageSize_, pageSize_, true); // solid quads need a white texel even without pictures
    }
    if (!pending_.empty()) {
        // Pictures placed together go largest first, after those placed
        // already: they pack as a set.
        const auto unplaced = std::stable_partition(pending_.begin(), pending_.end(), [this](engine::TextureHandle h) {
            const auto it = pictures_.find(h);
            return it == pictures_.end() || it->second.placed.page >= 0;
        });
        std::sort(unplaced, pending_.end(), [this](engine::TextureHandle a, engine::TextureHandle b) {
            return PacksBefore(pictures_.at(a).pixels, a, pictures_.at(b).pixels, b);
        });
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Placing may repack and so add to the list: walk it by index.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            auto it = pictures_.find(pending_[i]);
            if (it == pictures_.end()) {
                continue;
            }
            Entry& e = it->second;
            if (e.uploaded) {
                continue; // listed twice: a repacking listed it again
            }
            if (e.placed.page < 0 && !place(pending_[i], e)) {
                continue;
            }
            if (e.pixels.rgba.empty() && !fetchAgain(pending_[i], e)) {
                continue;
            }
            Page& page = pages_[static_cast<std::size_t>(e.placed.page)];
            if (page.texture == 0) {
                makePageTexture(page);
            }
            glBindTexture(GL_TEXTURE_2D, page.texture);
            glTexSubImage2D(GL_TEXTURE_2D, 0, e.placed.spot.x, e.placed.spot.y, e.pixels.width, e.pixels.height,
                            GL_RGBA, GL_UNSIGNED_BYTE, e.pixels.rgba.data());
            e.uploaded = true;
            ++uploads_;
            if (source_) {
                std::vector<std::uint8_t>().swap(e.pixels.rgba); // the source has them
            }
        }
        pending_.clear();
    }
    for (Page& page : pages_) {
        if (page.texture == 0 && (page.shared || page.live > 0)) {
            makePageTexture(page);
        }
    }
    return uploads_;
}

} // namespace platform::gles2
