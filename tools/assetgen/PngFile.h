#pragma once
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Writes the canvas as an 8-bit RGBA PNG (RGB when `opaque`); returns an
// error message, empty on success.
std::string writePng(const Canvas& canvas, const std::string& path, bool opaque = false);

} // namespace assetgen
