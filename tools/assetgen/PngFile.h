#pragma once
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Writes the canvas as an 8-bit RGBA PNG (RGB when `opaque`), deflated with
// zopfli; returns an error message, empty on success.
std::string writePng(const Canvas& canvas, const std::string& path, bool opaque = false);
// From now on, deflates with zlib alone: the same pixels, larger files, far faster.
void setQuickDeflate(bool quick);

} // namespace assetgen
