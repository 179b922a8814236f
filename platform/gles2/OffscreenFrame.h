#pragma once
// A frame painted into a framebuffer object of its own and read back, for
// screenshots: what the window's buffers show cannot be read reliably once
// presented, and a resized window shows the frame scaled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/view/View.h"
#include "platform/gles2/GlesPainter.h"

namespace platform::gles2 {

// RGBA bytes, rows from the top; the framebuffer bound before is bound
// again. False, with the reason, when GL cannot make or read the target.
bool PaintOffscreen(GlesPainter& painter, const engine::DrawList& list, const engine::View* view, int width, int height,
                    std::vector<std::uint8_t>& rgba, std::string& error);

} // namespace platform::gles2
