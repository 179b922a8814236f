// The memory floor of a GPU window: a plain SDL program that opens a window
// of the game's size with an OpenGL ES 2 context asked for as the game asks
// (on the same Mesa as the game's GPU painter), shows frames cleared to white
// and ends a little later.
// With `--page` it also does the least a painter of the game's pictures
// must: one 2048 x 2048 RGBA texture (the game's one atlas page) drawn with
// a one-line textured shader, so what a driver costs for those two is told
// apart from what the game adds.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>

namespace {

constexpr int kPageSide = 2048;

GLuint Compile(GLenum kind, const char* text) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok != 0 ? shader : 0;
}

// The page as a texture and a program that draws it over the frame; false
// when the driver refuses either.
bool MakePageAndProgram() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, "attribute vec2 p; varying vec2 t;"
                                                    "void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }");
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, "precision mediump float; uniform sampler2D s; varying vec2 t;"
                                                        "void main() { gl_FragColor = texture2D(s, t); }");
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        return false;
    }
    glUseProgram(program);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    static const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return glGetError() == GL_NO_ERROR;
}

} // namespace

int main(int argc, char** argv) {
    const bool page = argc > 1 && std::strcmp(argv[1], "--page") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("minimal-es", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    if (page && !MakePageAndProgram()) {
        return 1;
    }
    // Long enough for the frame to be seen on the server.
    for (int i = 0; i < 20; ++i) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (page) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(window);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {}
        SDL_Delay(16);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
