#pragma once
// The painter's shader programs: corners in frame pixels, texel coordinates
// in atlas texels, the texel rectangle a quad may read, its tint and its
// sampling rule: nearest texels (turned and solid quads) or filtered
// (upright ones), and the solid quads' rounding; and a second program for
// large solid quads, which reads no texel.
#include <GLES2/gl2.h>

#include <string>

namespace platform::gles2 {

struct ShaderSource {
    const char* vertex;
    const char* fragment;
    // The program for large solid quads; without it they go through the
    // main one.
    const char* solidVertex = nullptr;
    const char* solidFragment = nullptr;
};

// The painter's own sources; tests hand start() broken ones.
const ShaderSource& PainterShaders();

// Where the program's inputs are.
struct ShaderProgram {
    GLuint program = 0;
    GLint position = -1, texel = -1, bounds = -1, color = -1, rule = -1;
    GLint frameSize = -1, texelSize = -1, atlas = -1;
};

// Compiles and links on the current context; false with the reason (the
// stage that failed and the driver's own message) in `error`, nothing left
// behind.
bool BuildShaderProgram(const ShaderSource& source, ShaderProgram& out, std::string& error);
// The same for the solid quads' program; true with nothing built when the
// source has none.
bool BuildSolidProgram(const ShaderSource& source, ShaderProgram& out, std::string& error);

// "GL_INVALID_ENUM" and the like; a number for codes without a name here.
std::string GlErrorName(GLenum code);

// The ES major version a context's GL_VERSION offers ("OpenGL ES 3.2 Mesa",
// "WebGL 1.0 (OpenGL ES 2.0 Chromium)" is 2, "4.6 (Compatibility Profile)"
// 2 for its ES 2 subset); 0 when it offers none.
int EsVersionOf(const char* version);

// Drops errors earlier calls left (GL keeps one flag per kind), so that the
// next glGetError tells of what follows.
void ClearGlErrors();

} // namespace platform::gles2
