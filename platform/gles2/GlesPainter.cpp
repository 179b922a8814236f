#include "platform/gles2/GlesPainter.h"

#include <algorithm>
#include <cstddef>

#include "engine/Log.h"

namespace platform::gles2 {

namespace {

// 16-bit indices reach 65536 vertices: larger batches are drawn in pieces.
constexpr int kQuadsPerDraw = 65536 / 4;
constexpr std::size_t kFirstVertexCapacity = 2048 * 4 * sizeof(Vertex);
// Free texels right of and below each picture on a shared page.
constexpr int kGap = 1;
// Shared pages made before freed space is reclaimed by packing them anew.
constexpr std::size_t kSharedPagesBeforeRepack = 4;
constexpr AtlasSpot kWhiteTexel{0, 0, 1, 1};

void logStartFailure(const std::string& reason) {
    engine::Log(engine::LogLevel::Warning, "GPU painter cannot start: %s", reason.c_str());
}

void setBlend(engine::BlendMode mode) {
    // The shader gives premultiplied colour. Destination alpha follows the
    // software painter's: source-over for normal quads, untouched by light.
    if (mode == engine::BlendMode::Additive) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

} // namespace

bool GlesPainter::start(const ShaderSource& shaders) {
    if (started()) {
        return true;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        logStartFailure("no current OpenGL context (" + GlErrorName(glGetError()) + ")");
        return false;
    }
    if (EsVersionOf(version) < 2) {
        logStartFailure(std::string("the context is older than OpenGL ES 2 (") + version + ")");
        return false;
    }
    ClearGlErrors();
    std::string error;
    if (!BuildShaderProgram(shaders, program_, error)) {
        logStartFailure(error);
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxTextureSize_ = std::max(1, static_cast<int>(maxSize));
    const int pageSize = std::min(kPageSize, maxTextureSize_);
    if (pageSize != pageSize_) {
        // A context with another page size: every picture is placed anew.
        pageSize_ = pageSize;
        pages_.clear();
        pending_.clear();
        for (auto& [handle, entry] : pictures_) {
            entry.page = -1;
            entry.uploaded = false;
            pending_.push_back(handle);
        }
        std::sort(pending_.begin(), pending_.end());
    }

    // Indices of every quad a draw call can hold, made once.
    std::vector<GLushort> indices(static_cast<std::size_t>(kQuadsPerDraw) * 6);
    for (int q = 0; q < kQuadsPerDraw; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    vertexCapacity_ = 0;
    growVertexBuffer(kFirstVertexCapacity);
    if (const GLenum problem = glGetError(); problem != GL_NO_ERROR) {
        logStartFailure("cannot make the vertex buffers (" + GlErrorName(problem) + ")");
        stop();
        return false;
    }
    return true;
}

void GlesPainter::growVertexBuffer(std::size_t bytes) {
    std::size_t capacity = std::max(vertexCapacity_, kFirstVertexCapacity);
    while (capacity < bytes) {
        capacity *= 2;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    vertexCapacity_ = capacity;
}

void GlesPainter::stop() {
    if (program_.program != 0) {
        glDeleteProgram(program_.program);
    }
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers); // zero names are ignored
    for (Page& page : pages_) {
        if (page.texture != 0) {
            glDeleteTextures(1, &page.texture);
        }
    }
    forgetGlNames();
}

void GlesPainter::contextLost() { forgetGlNames(); }

void GlesPainter::forgetGlNames() {
    program_ = {};
    vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = 0;
    for (Page& page : pages_) {
        page.texture = 0;
    }
    // Placements stay (they are ours, not GL's); the pixels go up again.
    pending_.clear();
    for (auto& [handle, entry] : pictures_) {
        entry.uploaded = false;
        pending_.push_back(handle);
    }
    std::sort(pending_.begin(), pending_.end());
}

std::size_t GlesPainter::glObjectsHeld() const {
    std::size_t n = (program_.program != 0 ? 1 : 0) + (vertexBuffer_ != 0 ? 1 : 0) + (indexBuffer_ != 0 ? 1 : 0);
    for (const Page& page : pages_) {
        n += page.texture != 0 ? 1 : 0;
    }
    return n;
}

bool GlesPainter::tooLarge(const Entry& e) const {
    return maxTextureSize_ > 0 && (e.pixels.width > maxTextureSize_ || e.pixels.height > maxTextureSize_);
}

bool GlesPainter::addPicture(engine::TextureHandle handle, Picture picture, const std::string& name) {
    removePicture(handle);
    if (handle == engine::kNoTexture || picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        engine::Log(engine::LogLevel::Warning, "GPU painter: picture %s has no pixels it can use", name.c_str());
        return false;
    }
    Entry entry;
    entry.pixels = std::move(picture);
    entry.name = name;
    if (tooLarge(entry)) {
        engine::Log(engine::LogLevel::Warning, "GPU painter: picture %s (%dx%d) is larger than the GPU's textures (%d)",
                    name.c_str(), entry.pixels.width, entry.pixels.height, maxTextureSize_);
        return false;
    }
    pictures_.emplace(handle, std::move(entry));
    pending_.push_back(handle);
    return true;
}

void GlesPainter::removePicture(engine::TextureHandle handle) {
    auto it = pictures_.find(handle);
    if (it == pictures_.end()) {
        return;
    }
    const int pageIndex = it->second.page;
    pictures_.erase(it);
    std::erase(pending_, handle);
    if (pageIndex < 0) {
        return;
    }
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    if (--page.live > 0) {
        freedSinceRepack_ = true;
        return;
    }
    if (page.shared) {
        // An empty page starts over; its texture stays for the next pictures.
        page.packer.reset();
        page.packer.place(kWhiteTexel.width, kWhiteTexel.height);
    } else {
        if (page.texture != 0 && started()) {
            glDeleteTextures(1, &page.texture);
        }
        page = Page{0, AtlasPacker(0, 0, 0), false, 0}; // a free slot for the next big picture
    }
}

int GlesPainter::newPage(int width, int height, bool shared) {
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

bool GlesPainter::place(engine::TextureHandle handle, Entry& e) {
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
            e.page = index;
            e.spot = {at->x, at->y, w, h};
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
    if (shared >= kSharedPagesBeforeRepack && freedSinceRepack_) {
        repackSharedPages();
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].shared && putOn(static_cast<int>(i))) {
                return true;
            }
        }
    }
    return putOn(newPage(pageSize_, pageSize_, true));
}

void GlesPainter::repackSharedPages() {
    freedSinceRepack_ = false;
    std::vector<engine::TextureHandle> moving;
    for (auto& [handle, entry] : pictures_) {
        if (entry.page >= 0 && pages_[static_cast<std::size_t>(entry.page)].shared) {
            moving.push_back(handle);
        }
    }
    // Tallest first packs shelves tightest; handles break ties so the layout
    // does not depend on the map's order.
    std::sort(moving.begin(), moving.end(), [this](engine::TextureHandle a, engine::TextureHandle b) {
        const int ha = pictures_.at(a).pixels.height, hb = pictures_.at(b).pixels.height;
        return ha != hb ? ha > hb : a < b;
    });
    for (Page& page : pages_) {
        if (page.shared) {
            page.packer.reset();
            page.packer.place(kWhiteTexel.width, kWhiteTexel.height);
            page.live = 0;
        }
    }
    for (engine::TextureHandle handle : moving) {
        Entry& e = pictures_.at(handle);
        e.page = -1;
        e.uploaded = false;
        if (std::find(pending_.begin(), pending_.end(), handle) == pending_.end()) {
            pending_.push_back(handle);
        }
    }
}

void GlesPainter::makePageTexture(Page& page) {
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Filtering without mipmaps; edges clamped (pages need not be powers of two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page.packer.width(), page.packer.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    ++stats_.uploads;
    if (page.shared) {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexSubImage2D(GL_TEXTURE_2D, 0, kWhiteTexel.x, kWhiteTexel.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
}

bool GlesPainter::fetchAgain(engine::TextureHandle handle, Entry& e) {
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

void GlesPainter::prepareTextures() {
    if (std::none_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.shared; })) {
        newPage(pageSize_, pageSize_, true); // solid quads need a white texel even without pictures
    }
    if (!pending_.empty()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Placing may repack and so add to the list: walk it by index.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            auto it = pictures_.find(pending_[i]);
            if (it == pictures_.end()) {
                continue;
            }
            Entry& e = it->second;
            if (e.page < 0 && !place(pending_[i], e)) {
                continue;
            }
            if (e.pixels.rgba.empty() && !fetchAgain(pending_[i], e)) {
                continue;
            }
            Page& page = pages_[static_cast<std::size_t>(e.page)];
            if (page.texture == 0) {
                makePageTexture(page);
            }
            glBindTexture(GL_TEXTURE_2D, page.texture);
            glTexSubImage2D(GL_TEXTURE_2D, 0, e.spot.x, e.spot.y, e.pixels.width, e.pixels.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, e.pixels.rgba.data());
            e.uploaded = true;
            ++stats_.uploads;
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
}

void GlesPainter::paint(const engine::DrawList& list, const engine::View* view, int frameWidth, int frameHeight,
                        const Placement& into) {
    stats_ = {};
    if (!started() || frameWidth <= 0 || frameHeight <= 0 || into.width <= 0 || into.height <= 0) {
        return;
    }
    prepareTextures();

    vertices_.clear();
    batches_.clear();
    for (const engine::Quad& q : list.quads) {
        int page = -1, pictureWidth = 0, pictureHeight = 0;
        AtlasSpot spot = kWhiteTexel;
        if (q.texture != engine::kNoTexture) {
            auto it = pictures_.find(q.texture);
            if (it == pictures_.end() || !it->second.uploaded) {
                continue; // a picture that failed to load or was refused
            }
            page = it->second.page;
            spot = it->second.spot;
            pictureWidth = it->second.pixels.width;
            pictureHeight = it->second.pixels.height;
        }
        Vertex corners[4];
        if (!MakeQuadVertices(q, view, frameWidth, frameHeight, pictureWidth, pictureHeight, spot, corners)) {
            continue;
        }
        // A solid quad fits any shared page; a picture only its own.
        Batch* batch = batches_.empty() ? nullptr : &batches_.back();
        const bool fits = batch != nullptr && batch->blend == q.blend &&
                          (page < 0 ? batch->page < 0 || pages_[static_cast<std::size_t>(batch->page)].shared
                                    : batch->page < 0 || batch->page == page);
        if (!fits) {
            batches_.push_back({page, q.blend, stats_.quads, 0});
            batch = &batches_.back();
        } else if (batch->page < 0) {
            batch->page = page;
        }
        ++batch->quadCount;
        ++stats_.quads;
        vertices_.insert(vertices_.end(), corners, corners + 4);
    }
    stats_.vertexBytes = vertices_.size() * sizeof(Vertex);
    drawBatches(list.clearColor, frameWidth, frameHeight, into);
}

void GlesPainter::drawBatches(engine::Color4B clear, int frameWidth, int frameHeight, const Placement& into) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool whole =
        into.x == 0 && into.y == 0 && into.width == into.framebufferWidth && into.height == into.framebufferHeight;
    if (!whole) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(into.x, into.y, into.width, into.height);
    }
    glViewport(into.x, into.y, into.width, into.height);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (batches_.empty()) {
        return;
    }

    glUseProgram(program_.program);
    glUniform2f(program_.frameSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    glUniform1i(program_.atlas, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (stats_.vertexBytes > vertexCapacity_) {
        growVertexBuffer(stats_.vertexBytes);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(stats_.vertexBytes), vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLint attribute : {program_.position, program_.texel, program_.bounds, program_.color, program_.rule}) {
        glEnableVertexAttribArray(static_cast<GLuint>(attribute));
    }
    glEnable(GL_BLEND);

    int boundPage = -2;
    bool blendSet = false;
    engine::BlendMode blend = engine::BlendMode::Normal;
    for (const Batch& batch : batches_) {
        // A batch of solid quads alone reads the first shared page's white texel.
        int pageIndex = batch.page;
        if (pageIndex < 0) {
            pageIndex = boundPage >= 0 && pages_[static_cast<std::size_t>(boundPage)].shared ? boundPage : 0;
            while (!pages_[static_cast<std::size_t>(pageIndex)].shared) {
                ++pageIndex;
            }
        }
        if (pageIndex != boundPage) {
            const Page& page = pages_[static_cast<std::size_t>(pageIndex)];
            glBindTexture(GL_TEXTURE_2D, page.texture);
            glUniform2f(program_.texelSize, 1.0f / static_cast<float>(page.packer.width()),
                        1.0f / static_cast<float>(page.packer.height()));
            boundPage = pageIndex;
        }
        if (!blendSet || batch.blend != blend) {
            setBlend(batch.blend);
            blend = batch.blend;
            blendSet = true;
        }
        for (int first = batch.firstQuad, left = batch.quadCount; left > 0;) {
            const int n = std::min(left, kQuadsPerDraw);
            const auto offset = static_cast<std::size_t>(first) * 4 * sizeof(Vertex);
            const auto at = [offset](std::size_t field) {
                return reinterpret_cast<const void*>(offset + field); // NOLINT: GL takes buffer offsets as pointers
            };
            constexpr GLsizei stride = sizeof(Vertex);
            glVertexAttribPointer(static_cast<GLuint>(program_.position), 2, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Vertex, x)));
            glVertexAttribPointer(static_cast<GLuint>(program_.texel), 2, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Vertex, u)));
            glVertexAttribPointer(static_cast<GLuint>(program_.bounds), 4, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                                  at(offsetof(Vertex, bounds)));
            glVertexAttribPointer(static_cast<GLuint>(program_.color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  at(offsetof(Vertex, color)));
            glVertexAttribPointer(static_cast<GLuint>(program_.rule), 2, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  at(offsetof(Vertex, nearest)));
            glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
            first += n;
            left -= n;
        }
    }
    for (GLint attribute : {program_.position, program_.texel, program_.bounds, program_.color, program_.rule}) {
        glDisableVertexAttribArray(static_cast<GLuint>(attribute));
    }
}

} // namespace platform::gles2
