#pragma once
// One writer per family of assets; each returns an error, empty on success.
#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

// Fonts the art is set in (Debian's fonts-dejavu-core).
struct Fonts {
    const Font& bold;
    const Font& regular;
};

std::string writeTiles(const std::string& dir);
std::string writePieces(const std::string& dir);
std::string writeCards(const std::string& dir, const Fonts& fonts);
std::string writeFlames(const std::string& dir);
std::string writeBanners(const std::string& dir, const Fonts& fonts);
std::string writeButtons(const std::string& dir, const Fonts& fonts);
std::string writeScreens(const std::string& dir, const Fonts& fonts);
std::string writeSounds(const std::string& dir);
// The web page's install icons, icon-192.png and icon-512.png.
std::string writePageIcons(const std::string& dir);

// Writes `<dir>/<name>` and remembers the first error in `error`.
void save(const Canvas& canvas, const std::string& dir, const std::string& name, std::string& error,
          bool opaque = false);

} // namespace assetgen
