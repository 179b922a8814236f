/*
 * Copies the bound framebuffer into a byte vector and turns its rows over in place. The vector is
 * resized before the read, so after a GL error it has the new size but its contents do not count.
 */
#include "platform/gles2/ReadPixels.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/gles2/ShaderProgram.h"

namespace platform::gles2 {

bool ReadFramePixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    ClearGlErrors(); // earlier calls' errors are not this read's
    // Rows are width * 4 bytes, so this alignment adds no padding and `row` is the true stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // GL's rows run bottom up.
    for (int y = 0; y < height / 2; ++y) {
        // A height of 5 swaps rows 0 and 4, then 1 and 3; row 2 stays.
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    }
    return true;
}

} // namespace platform::gles2
