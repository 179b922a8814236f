/*
 * Paints a frame's quads from one square atlas texture with a single indexed draw call. The
 * constructor builds the shader program, the atlas and a fixed index buffer on the current GL
 * context. addPicture copies pictures into the atlas and notes their places in spots_, which draw
 * looks up while turning quads into vertices in list order. A picture must be added before the
 * frame that shows it, and draw needs an empty error(), since the attribute locations stay -1
 * after a failed compile.
 */
#include "bench/gles2/MinimalBatcher.h"

#include <algorithm>
#include <cstdint>

#include "platform/quads/QuadGeometry.h"

namespace bench {

namespace {

constexpr int kPage = 2048;
// Indices are 16 bits wide and a quad takes four vertices, so 16384 quads use up the range: the
// last one starts at 65532 and ends at 65535.
constexpr int kMostQuads = 65536 / 4;

// Pixel y runs downwards and GL's upwards, hence the flip: in a frame 800 high, y 0 becomes 1 and
// y 800 becomes -1.
constexpr const char* kVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_color;
attribute float a_keep;
uniform vec2 u_frameSize;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_keep;
void main() {
    gl_Position = vec4(a_position.x / u_frameSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_frameSize.y * 2.0, 0.0, 1.0);
    v_uv = a_texel;
    v_color = a_color;
    v_keep = a_keep;
}
)";

// Colour leaves multiplied by alpha, while v_keep scales the output alpha alone. At alpha 0.5 and
// keep 1 the target keeps half of itself; at keep 0 it keeps everything and the colour is added on
// top.
constexpr const char* kFragment = R"(#version 100
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_keep;
void main() {
    vec4 c = texture2D(u_atlas, v_uv) * v_color;
    gl_FragColor = vec4(c.rgb * c.a, c.a * v_keep);
}
)";

// Returns 0 on failure, a name GL never gives to a shader, so callers can test for it.
GLuint compile(GLenum stage, const char* text) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

MinimalBatcher::MinimalBatcher() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex), fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    if (vertex == 0 || fragment == 0) {
        error_ = "the batcher's shaders do not compile";
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    position_ = glGetAttribLocation(program_, "a_position");
    texel_ = glGetAttribLocation(program_, "a_texel");
    color_ = glGetAttribLocation(program_, "a_color");
    keep_ = glGetAttribLocation(program_, "a_keep");
    frameSize_ = glGetUniformLocation(program_, "u_frameSize");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPage, kPage, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const unsigned char white[4] = {255, 255, 255, 255};
    // Storage made from nullptr has undefined contents, so the white texel is written explicitly.
    // The shelves start at x 1 to leave it alone.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this line the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Two triangles per quad share the diagonal from corner 0 to corner 2. The pattern is the same
    // for any frame, so it is uploaded once.
    std::vector<GLushort> indices;
    indices.reserve(static_cast<std::size_t>(kMostQuads) * 6);
    for (int q = 0; q < kMostQuads; ++q) {
        const auto b = static_cast<GLushort>(q * 4);
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<GLushort>(b + k));
        }
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    // GL holds an error until it is read, so one check here covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        error_ = "the batcher cannot make its GL objects";
    }
}

// Needs the context still current. GL ignores the name 0, so this also works after the constructor
// returned early.
MinimalBatcher::~MinimalBatcher() {
    glDeleteProgram(program_);
    glDeleteTextures(1, &texture_);
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

bool MinimalBatcher::addPicture(engine::TextureHandle handle, const platform::Picture& picture) {
    // A picture that would cross the right edge opens a new shelf below the tallest picture of the
    // current one: at shelfX_ 2000, a width of 100 would reach 2100, past 2048.
    if (shelfX_ + picture.width > kPage) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (picture.width > kPage || shelfY_ + picture.height > kPage) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.rgba.data());
    // Adding a handle again points it to the new place; the old area stays taken.
    spots_[handle] = {shelfX_, shelfY_, picture.width, picture.height};
    shelfX_ += picture.width;
    shelfHeight_ = std::max(shelfHeight_, picture.height);
    return true;
}

void MinimalBatcher::draw(const engine::DrawList& list, const engine::View* view, int width, int height) {
    vertices_.clear();
    for (const engine::Quad& q : list.quads) {
        // A zero width marks a quad without a picture and selects the white texel below.
        Spot spot{0, 0, 0, 0};
        if (q.texture != engine::kNoTexture) {
            const auto it = spots_.find(q.texture);
            // Quads whose picture was never added are left out of the frame.
            if (it == spots_.end()) {
                continue;
            }
            spot = it->second;
        }
        platform::quads::PixelQuad pq =
            platform::quads::toPixels(q, view, static_cast<float>(height), spot.width, spot.height);
        // Off-screen parts cost the painter nothing either.
        if (!platform::quads::clipToOutput(pq, static_cast<float>(width), static_cast<float>(height))) {
            continue;
        }
        const bool additive = q.blend == engine::BlendMode::Additive;
        for (int k = 0; k < 4; ++k) {
            // 0.5 is the centre of the white texel, where linear filtering takes in no neighbour.
            // Otherwise the fraction is scaled into the picture's place: x 100, width 50 and uv
            // 0.5 give texel 125.
            const float u = spot.width == 0 ? 0.5f : static_cast<float>(spot.x) + pq.uv[k].x * spot.width;
            const float v = spot.width == 0 ? 0.5f : static_cast<float>(spot.y) + pq.uv[k].y * spot.height;
            vertices_.push_back({pq.p[k].x,
                                 pq.p[k].y,
                                 u / kPage,
                                 v / kPage,
                                 {q.color.r, q.color.g, q.color.b, q.color.a},
                                 {additive ? std::uint8_t{0} : std::uint8_t{255}, 0, 0, 0}});
        }
    }
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The buffer grows but never shrinks. At 96 bytes a quad, the first 64 KB hold 682 quads.
    if (bytes > bufferBytes_) {
        bufferBytes_ = std::max<std::size_t>(bytes, 1 << 16);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    glViewport(0, 0, width, height);
    // Both blend modes keep the target's alpha at this 1: source-over gives a + (1 - a), additive
    // 0 + 1.
    glClearColor(list.clearColor.r / 255.0f, list.clearColor.g / 255.0f, list.clearColor.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glUniform2f(frameSize_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto at = [](std::size_t field) { return reinterpret_cast<const void*>(field); };
    glEnableVertexAttribArray(static_cast<GLuint>(position_));
    glEnableVertexAttribArray(static_cast<GLuint>(texel_));
    glEnableVertexAttribArray(static_cast<GLuint>(color_));
    glEnableVertexAttribArray(static_cast<GLuint>(keep_));
    // With a buffer bound, the pointers are byte offsets into Vertex and must follow its layout:
    // two floats, two floats, four bytes, then keep's first byte. GL_TRUE maps 0..255 to 0..1.
    glVertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(0));
    glVertexAttribPointer(static_cast<GLuint>(texel_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(8));
    glVertexAttribPointer(static_cast<GLuint>(color_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(16));
    glVertexAttribPointer(static_cast<GLuint>(keep_), 1, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(20));
    // Quads past the index buffer's range are dropped from the end of the list, which is painted
    // last.
    const int quads = std::min(static_cast<int>(vertices_.size() / 4), kMostQuads);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    drawCalls_ = 1;
}

} // namespace bench
