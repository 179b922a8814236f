#pragma once
#include <cstdint>
#include <vector>

namespace platform::gles2 {

// The pixels of the framebuffer bound now, `width` x `height` from its
// bottom-left corner, as RGBA bytes with rows from the top (as pictures and
// screenshots are stored). False when GL reports an error.
bool ReadFramePixels(int width, int height, std::vector<std::uint8_t>& rgba);

} // namespace platform::gles2
