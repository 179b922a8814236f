#include "platform/gles2/ShaderProgram.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace platform::gles2 {

namespace {

// ES 2 / WebGL 1 shading language. The exact rules below do arithmetic on
// texel coordinates of a 2048-texel page and on 8-bit values multiplied
// together, which needs high precision in the fragment stage. GPUs without it
// (older phones) take the plain path instead: the coordinate, made 0..1 in
// the vertex stage, goes to the sampler untouched (those GPUs keep full
// precision for that), filtered, with a plain tint.
constexpr const char* kVertex = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_bounds;
attribute vec4 a_color;
attribute vec2 a_rule;
uniform vec2 u_frameSize;
uniform vec2 u_texelSize;
varying vec2 v_uv;
varying vec2 v_texel;
varying vec4 v_bounds;
varying vec4 v_tint;
varying vec2 v_rule;
varying vec3 v_finish;
void main() {
    // Frame pixels have their origin at the top-left, clip space at the centre, y up.
    gl_Position = vec4(a_position.x / u_frameSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_frameSize.y * 2.0, 0.0, 1.0);
    v_uv = a_texel * u_texelSize;
    v_texel = a_texel;
    // Texel centres of the rectangle a quad may read.
    v_bounds = a_bounds + vec4(0.5, 0.5, -0.5, -0.5);
    v_tint = a_color;
    v_rule = a_rule;
    // What is the same over a quad is decided here, not per fragment. Solid
    // quads in normal blending shift where the software painter divides:
    // colour * a / 256, and the destination kept by (255 - a) / 256, which
    // blending by one more alpha comes nearest to in 8 bits; their alpha is
    // the tint's. x: the premultiplying divisor, y: the alpha added, z: 255
    // (see the fragment stage).
    bool shifted = a_rule.y > 0.5 && a_color.a > 0.0 && a_color.a < 1.0;
    v_finish = shifted ? vec3(1.0 / 256.0, 1.0, 255.0) : vec3(1.0 / 255.0, 0.0, 255.0);
}
)";

constexpr const char* kFragment = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define EXACT_RULES 1
#endif
#ifdef EXACT_RULES
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_atlas;
uniform vec2 u_texelSize;
varying vec2 v_uv;
varying vec4 v_tint;
#ifdef EXACT_RULES
varying vec2 v_texel;
varying vec4 v_bounds;
varying vec2 v_rule;
varying vec3 v_finish;
#endif
void main() {
#ifdef EXACT_RULES
    // Nearest: the whole texel under the pixel centre, with a little slack so
    // that a coordinate meant to be exactly whole is not rounded down by the
    // interpolation. Filtered: the texel centres of the quad's own rectangle,
    // so nothing of a neighbour on the page bleeds in.
    vec2 t = v_rule.x > 0.5 ? floor(v_texel + 1.0 / 256.0) + 0.5 : v_texel;
    t = clamp(t, v_bounds.xy, v_bounds.zw);
    // The texel in whole 8-bit steps. The 255 comes from the vertex stage:
    // written here as a constant, Mesa's llvmpipe (the software GL of
    // machines without a GPU) compiles this line into code that takes half
    // as long again per frame and filters one step further from the software
    // painter.
    vec4 texel = floor(texture2D(u_atlas, t * u_texelSize) * v_finish.z + 0.5);
    // Tint, then premultiply, in whole 8-bit steps rounded down as the
    // software painter rounds; blending adds the destination.
    vec4 s = floor(texel * v_tint + 0.002);
    gl_FragColor = vec4(floor(s.rgb * s.a * v_finish.x + 0.002), s.a + v_finish.y) / 255.0;
#else
    vec4 c = texture2D(u_atlas, v_uv) * v_tint;
    gl_FragColor = vec4(c.rgb * c.a, c.a);
#endif
}
)";

// Large solid quads (the screens' dimming shades) on a program of their own:
// their colour is the main program's arithmetic with a white texel, the same
// over the quad, so it is done once a corner and the fragment stage reads no
// texel. The vertex stage has high precision on every GPU.
constexpr const char* kSolidVertex = R"(#version 100
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_rule;
uniform vec2 u_frameSize;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position.x / u_frameSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_frameSize.y * 2.0, 0.0, 1.0);
    vec4 s = floor(a_color * 255.0 + 0.5);
    bool shifted = a_rule.y > 0.5 && s.a > 0.0 && s.a < 255.0;
    v_color = vec4(floor(s.rgb * s.a / (shifted ? 256.0 : 255.0) + 0.002), s.a + (shifted ? 1.0 : 0.0)) / 255.0;
}
)";

constexpr const char* kSolidFragment = R"(#version 100
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Shaders and programs have separate query calls in GL, so the flag must match the kind of object.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing zero. Without a log a single zero byte is left, the text is
    // empty and the result is "no message".
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    std::string line(text.data());
    // One log line: the driver's message joined up.
    for (char& c : line) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    // A closing newline has just become a space, so it is trimmed here with the other trailing
    // ones.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line.empty() ? "no message" : line;
}

// Gives a shader the caller has to delete, or 0 with the error filled in. The log is read before
// the delete, since it goes with the shader.
GLuint compile(GLenum stage, const char* text, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        error = "cannot make a shader (" + GlErrorName(glGetError()) + ")";
        return 0;
    }
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "the vertex" : "the fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool link(const char* vertexText, const char* fragmentText, ShaderProgram& out, std::string& error) {
    out = {};
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexText, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentText, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    if (program == 0) {
        error = "cannot make a program (" + GlErrorName(glGetError()) + ")";
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go when it goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the shader program does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    out.program = program;
    out.position = glGetAttribLocation(program, "a_position");
    out.texel = glGetAttribLocation(program, "a_texel");
    out.bounds = glGetAttribLocation(program, "a_bounds");
    out.color = glGetAttribLocation(program, "a_color");
    out.rule = glGetAttribLocation(program, "a_rule");
    out.frameSize = glGetUniformLocation(program, "u_frameSize");
    out.texelSize = glGetUniformLocation(program, "u_texelSize");
    out.atlas = glGetUniformLocation(program, "u_atlas");
    return true;
}

// False, with the program deleted, when one of the inputs a painter sets is missing.
bool hasInputs(ShaderProgram& out, std::initializer_list<GLint> required, std::string& error) {
    for (GLint location : required) {
        if (location < 0) {
            error = "the shader program lacks one of the painter's inputs";
            glDeleteProgram(out.program);
            out = {};
            return false;
        }
    }
    return true;
}

} // namespace

const ShaderSource& PainterShaders() {
    static const ShaderSource source{kVertex, kFragment, kSolidVertex, kSolidFragment};
    return source;
}

bool BuildShaderProgram(const ShaderSource& source, ShaderProgram& out, std::string& error) {
    // The plain path leaves the bounds and the rule unread: those may be absent.
    return link(source.vertex, source.fragment, out, error) &&
           hasInputs(out, {out.position, out.texel, out.color, out.frameSize, out.texelSize, out.atlas}, error);
}

bool BuildSolidProgram(const ShaderSource& source, ShaderProgram& out, std::string& error) {
    out = {};
    if (source.solidVertex == nullptr || source.solidFragment == nullptr) {
        return true;
    }
    return link(source.solidVertex, source.solidFragment, out, error) &&
           hasInputs(out, {out.position, out.color, out.rule, out.frameSize}, error);
}

// A code without a case is printed in decimal, so 1287 gives "GL error 1287".
std::string GlErrorName(GLenum code) {
    switch (code) {
    case GL_NO_ERROR: return "GL_NO_ERROR";
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "GL error " + std::to_string(code);
    }
}

// Gives the major ES version whose features can be counted on, or 0 for none. "WebGL 1.0" gives 1
// + 1 = 2, as each WebGL version follows the ES version one higher; "OpenGL ES 3.2" gives 3; a
// desktop "4.6" gives 2 and "1.5" gives 0. atoi stops at the point, so minor versions and driver
// names after it do not matter.
int EsVersionOf(const char* version) {
    if (version == nullptr) {
        return 0;
    }
    if (std::strncmp(version, "WebGL ", 6) == 0) {
        return std::atoi(version + 6) + 1;
    }
    if (std::strncmp(version, "OpenGL ES ", 10) == 0) {
        return std::atoi(version + 10);
    }
    // Desktop GL from 2.0 on runs the ES 2 subset; "OpenGL ES-CM 1.1" and
    // other words give 0.
    return std::atoi(version) >= 2 ? 2 : 0;
}

void ClearGlErrors() {
    // Each glGetError() call takes back one recorded error and several can be waiting, hence the
    // loop. The limit of eight ends it even where every call reports an error, as can happen
    // without a working context.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {}
}

} // namespace platform::gles2
