#pragma once
#include <string>

#include "tools/assetgen/Text.h"

namespace assetgen {

// Renders printable ASCII into one page picture and writes the BMFont text
// description `<name>.fnt` beside `<name>.png`. Returns an error, empty on success.
std::string writeBitmapFont(const Font& font, const std::string& directory, const std::string& name);

} // namespace assetgen
