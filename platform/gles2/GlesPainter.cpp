#include "platform/gles2/GlesPainter.h"

#include <algorithm>
#include <cstddef>

#include "engine/Log.h"

namespace platform::gles2 {

namespace {

// 16-bit indices reach 65536 vertices: larger batches are drawn in pieces.
constexpr int kQuadsPerDraw = 65536 / 4;
// Room for 2048 quads of four vertices, the least growVertexBuffer() allocates.
constexpr std::size_t kFirstVertexCapacity = 2048 * 4 * sizeof(Vertex);

void logStartFailure(const std::string& reason) {
    engine::Log(engine::LogLevel::Warning, "GPU painter cannot start: %s", reason.c_str());
}

void setBlend(engine::BlendMode mode) {
    // The shader gives premultiplied colour. Destination alpha follows the
    // software painter's: source-over for normal quads, untouched by light.
    if (mode == engine::BlendMode::Additive) {
        // Adds the colour in full; the factors zero and one for alpha leave the destination's
        // alpha as it was.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // The source factor is one because the colour is already multiplied by its alpha.
        // Half-opaque white over black gives 0.5 + 0 * 0.5 = 0.5; a factor of source alpha would
        // multiply twice and give 0.25.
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
    if (!BuildSolidProgram(shaders, solidProgram_, error)) {
        logStartFailure(error);
        stop();
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    atlas_.useContext(static_cast<int>(maxSize));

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

// Doubles the capacity until `bytes` fit, so a slowly growing scene seldom reallocates: from room
// for 2048 quads, a frame of 5000 goes through 4096 to 8192. The old contents are dropped, so
// vertices must be uploaded after this call, and the vertex buffer is left bound.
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
    for (const ShaderProgram* p : {&program_, &solidProgram_}) {
        if (p->program != 0) {
            glDeleteProgram(p->program);
        }
    }
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers); // zero names are ignored
    atlas_.deleteTextures();
    forgetGlNames();
}

void GlesPainter::contextLost() { forgetGlNames(); }

void GlesPainter::forgetGlNames() {
    program_ = {};
    solidProgram_ = {};
    framesToWarmUp_ = 2;
    vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = 0;
    atlas_.forgetTextures();
}

std::size_t GlesPainter::glObjectsHeld() const {
    return (program_.program != 0 ? 1 : 0) + (solidProgram_.program != 0 ? 1 : 0) + (vertexBuffer_ != 0 ? 1 : 0) +
           (indexBuffer_ != 0 ? 1 : 0) + atlas_.texturesHeld();
}

void GlesPainter::paint(const engine::DrawList& list, const engine::View* view, int frameWidth, int frameHeight,
                        const Placement& into) {
    stats_ = {};
    if (!started() || frameWidth <= 0 || frameHeight <= 0 || into.width <= 0 || into.height <= 0) {
        return;
    }
    stats_.uploads = atlas_.prepare();

    vertices_.clear();
    batches_.clear();
    for (const engine::Quad& q : list.quads) {
        if (q.color.a == 0) {
            continue; // adds nothing in either blending (effects fading in or out leave such quads)
        }
        int page = -1, pictureWidth = 0, pictureHeight = 0;
        bool opaquePicture = false;
        AtlasSpot spot = PictureAtlas::kWhiteTexel;
        if (q.texture != engine::kNoTexture) {
            const PictureAtlas::Placed* placed = atlas_.find(q.texture);
            if (placed == nullptr) {
                continue; // a picture that failed to load or was refused
            }
            page = placed->page;
            spot = placed->spot;
            opaquePicture = placed->opaque;
            pictureWidth = spot.width;
            pictureHeight = spot.height;
        }
        Vertex corners[4];
        if (!MakeQuadVertices(q, view, frameWidth, frameHeight, pictureWidth, pictureHeight, spot, corners)) {
            continue;
        }
        // A solid quad fits any shared page; a picture only its own. Solid
        // quads of a quarter of the frame or more take the program that
        // reads no texel, and opaque pictures as large (backgrounds) that
        // are neither tinted nor faded replace what is under them without
        // blending, the same pixels; smaller quads cost less than a new draw
        // call would.
        const bool large = PixelArea(corners) * 4 >= static_cast<double>(frameWidth) * frameHeight;
        const bool solidProgram = page < 0 && solidProgram_.program != 0 && large;
        const bool opaque = large && opaquePicture && q.color.a == 255 && q.blend == engine::BlendMode::Normal;
        Batch* batch = batches_.empty() ? nullptr : &batches_.back();
        const bool fits = batch != nullptr && batch->blend == q.blend && batch->solidProgram == solidProgram &&
                          batch->opaque == opaque &&
                          (solidProgram || (page < 0 ? batch->page < 0 || atlas_.shared(batch->page)
                                                     : batch->page < 0 || batch->page == page));
        if (!fits) {
            batches_.push_back({page, q.blend, stats_.quads, 0, solidProgram, opaque});
            batch = &batches_.back();
        } else if (batch->page < 0) {
            batch->page = page;
        }
        ++batch->quadCount;
        ++stats_.quads;
        vertices_.insert(vertices_.end(), corners, corners + 4);
    }
    stats_.vertexBytes = vertices_.size() * sizeof(Vertex);
    const int warmUps = addWarmUps();
    drawBatches(list.clearColor, frameWidth, frameHeight, into);
    stats_.drawCalls -= warmUps;
}

int GlesPainter::addWarmUps() {
    // Drivers build a program's code for a blending at its first draw
    // (llvmpipe: 10-35 ms of one frame, at a fade or an end effect's first
    // light): the second frame on a context draws each program in each
    // blending the game uses (and without blending) once, a quad of no area,
    // so that no later frame pays. Not the first frame: that one shows the
    // splash as soon as it can.
    if (framesToWarmUp_ <= 0 || batches_.empty() || --framesToWarmUp_ > 0) {
        return 0;
    }
    struct Kind {
        bool solid;
        engine::BlendMode blend;
        bool opaque;
    };
    const Kind kinds[] = {{false, engine::BlendMode::Normal, false},
                          {false, engine::BlendMode::Additive, false},
                          {false, engine::BlendMode::Normal, true},
                          {true, engine::BlendMode::Normal, false}};
    int added = 0;
    for (const auto& [solid, blend, opaque] : kinds) {
        if (!solid || solidProgram_.program != 0) {
            batches_.push_back({-1, blend, static_cast<int>(vertices_.size() / 4), 1, solid, opaque});
            vertices_.insert(vertices_.end(), 4, Vertex{});
            ++added;
        }
    }
    return added;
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

    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t vertexBytes = vertices_.size() * sizeof(Vertex);
    if (vertexBytes > vertexCapacity_) {
        growVertexBuffer(vertexBytes);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnable(GL_BLEND);

    // Vertex arrays are enabled per location, not per program: a switch
    // turns off the last program's and on the next one's.
    const ShaderProgram* used = nullptr;
    bool frameSizeSet[2] = {false, false};
    const auto arrays = [](const ShaderProgram& p, bool on) {
        for (GLint attribute : {p.position, p.texel, p.bounds, p.color, p.rule}) {
            if (attribute >= 0) {
                on ? glEnableVertexAttribArray(static_cast<GLuint>(attribute))
                   : glDisableVertexAttribArray(static_cast<GLuint>(attribute));
            }
        }
    };
    int boundPage = -2;
    bool blendSet = false, blendOff = false;
    engine::BlendMode blend = engine::BlendMode::Normal;
    for (const Batch& batch : batches_) {
        const ShaderProgram& program = batch.solidProgram ? solidProgram_ : program_;
        if (used != &program) {
            if (used != nullptr) {
                arrays(*used, false);
            }
            glUseProgram(program.program);
            arrays(program, true);
            used = &program;
            if (!frameSizeSet[batch.solidProgram ? 1 : 0]) {
                glUniform2f(program.frameSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
                frameSizeSet[batch.solidProgram ? 1 : 0] = true;
            }
            if (!batch.solidProgram) {
                glUniform1i(program.atlas, 0);
            }
        }
        if (!batch.solidProgram) {
            // A batch of solid quads alone reads any shared page's white texel.
            int pageIndex = batch.page;
            if (pageIndex < 0) {
                pageIndex = boundPage >= 0 && atlas_.shared(boundPage) ? boundPage : atlas_.firstSharedPage();
            }
            if (pageIndex != boundPage) {
                int width = 0, height = 0;
                atlas_.bind(pageIndex, width, height);
                glUniform2f(program.texelSize, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
                boundPage = pageIndex;
            }
        }
        if (batch.opaque != blendOff) {
            batch.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
            blendOff = batch.opaque;
        }
        if (!blendSet || batch.blend != blend) {
            setBlend(batch.blend);
            blend = batch.blend;
            blendSet = true;
        }
        for (int first = batch.firstQuad, left = batch.quadCount; left > 0;) {
            const int n = std::min(left, kQuadsPerDraw);
            const auto offset = static_cast<std::size_t>(first) * 4 * sizeof(Vertex);
            // Inputs a shader does not read (the plain path's) have no location.
            const auto point = [offset](GLint location, GLint size, GLenum type, GLboolean normalized,
                                        std::size_t field) {
                if (location >= 0) {
                    glVertexAttribPointer(static_cast<GLuint>(location), size, type, normalized, sizeof(Vertex),
                                          reinterpret_cast<const void*>(offset + field)); // GL takes buffer offsets
                }
            };
            point(program.position, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
            point(program.texel, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u));
            point(program.bounds, 4, GL_UNSIGNED_SHORT, GL_FALSE, offsetof(Vertex, bounds));
            point(program.color, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
            point(program.rule, 2, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, nearest));
            glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
            first += n;
            left -= n;
        }
    }
    if (used != nullptr) {
        arrays(*used, false);
    }
    glEnable(GL_BLEND); // left on, as callers expect
}

} // namespace platform::gles2
