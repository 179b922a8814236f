/*
 * Paints a draw list into a temporary texture through a temporary framebuffer and copies the
 * pixels into the caller's buffer. The checks come before any GL object is made, so a refusal has
 * nothing to undo. Past them there is one way out, which restores the framebuffer binding and
 * deletes both objects whether or not the painting worked.
 */
#include "platform/gles2/OffscreenFrame.h"

#include <GLES2/gl2.h>

#include "platform/gles2/ReadPixels.h"
#include "platform/gles2/ShaderProgram.h"

namespace platform::gles2 {

bool PaintOffscreen(GlesPainter& painter, const engine::DrawList& list, const engine::View* view, int width, int height,
                    std::vector<std::uint8_t>& rgba, std::string& error) {
    if (!painter.started()) {
        error = "the GPU painter is not running";
        return false;
    }
    if (width <= 0 || height <= 0 || width > painter.maxTextureSize() || height > painter.maxTextureSize()) {
        error = "a frame of " + std::to_string(width) + "x" + std::to_string(height) + " does not fit a texture here";
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        error = "cannot draw into a texture here (" + GlErrorName(glGetError()) + ")";
    } else {
        painter.paint(list, view, width, height);
        // Reads whatever framebuffer is bound now, so it has to come before the previous one is
        // bound again.
        ok = ReadFramePixels(width, height, rgba);
        if (!ok) {
            error = "cannot read the frame back";
        }
    }
    // Bound again before the delete: deleting a bound framebuffer leaves binding 0, which need not
    // be what the caller had.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    return ok;
}

} // namespace platform::gles2
