#pragma once
// A line (or lines) of text in a BMFont bitmap font, built from glyph
// sprites. The gallery's own stand-in until the engine has bitmap-font labels.
#include <string>

#include "engine/nodes/Node.h"

namespace gallery {

// A node whose content is the text's box; anchor and position as for any node.
engine::Ref<engine::Node> bitmapText(const std::string& fontFile, const std::string& text,
                                     engine::Color3B colour = {255, 255, 255});

}  // namespace gallery
