// quillmoor-assetgen: draws and synthesises every picture, the bitmap font and
// every sound of the game into one folder (normally assets/); with
// --page-icons, only the web page's install icons into another (normally
// platform/web/page/). --quick deflates the pictures with zlib alone (the
// same pixels in more bytes, in seconds instead of minutes), for checks that
// need the files and not their size.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/FontFileWriter.h"
#include "tools/assetgen/PngFile.h"

namespace {

// Ends in a slash because the file names are appended to it as plain text.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

int usage() {
    std::fprintf(stderr,
                 "usage: quillmoor-assetgen [--quick] OUTPUT_DIR | quillmoor-assetgen --page-icons OUTPUT_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const bool pageIcons = argc == 3 && std::string(argv[1]) == "--page-icons";
    const bool quick = argc == 3 && std::string(argv[1]) == "--quick";
    if (argc != 2 && !pageIcons && !quick) {
        return usage();
    }
    assetgen::setQuickDeflate(quick);
    const std::string dir = argv[argc - 1];
    if (dir.empty() || dir[0] == '-') {
        return usage();
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "quillmoor-assetgen: cannot create output folder %s\n", dir.c_str());
        return 1;
    }
    if (pageIcons) {
        if (const std::string error = assetgen::writePageIcons(dir); !error.empty()) {
            std::fprintf(stderr, "quillmoor-assetgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("page icons written to %s\n", dir.c_str());
        return 0;
    }
    const assetgen::Font bold(std::string(kFontDir) + "DejaVuSans-Bold.ttf");
    const assetgen::Font regular(std::string(kFontDir) + "DejaVuSans.ttf");
    for (const assetgen::Font* font : {&bold, &regular}) {
        if (!font->error().empty()) {
            std::fprintf(stderr, "quillmoor-assetgen: %s (install fonts-dejavu-core)\n", font->error().c_str());
            return 1;
        }
    }
    const assetgen::Fonts fonts{bold, regular};
    const std::string errors[] = {
        assetgen::writeTiles(dir),          assetgen::writePieces(dir),
        assetgen::writeCards(dir, fonts),   assetgen::writeFlames(dir),
        assetgen::writeBanners(dir, fonts), assetgen::writeButtons(dir, fonts),
        assetgen::writeScreens(dir, fonts), assetgen::writeBitmapFont(bold, dir, "mandala"),
        assetgen::writeSounds(dir),
    };
    for (const std::string& e : errors) {
        if (!e.empty()) {
            std::fprintf(stderr, "quillmoor-assetgen: %s\n", e.c_str());
            return 1;
        }
    }
    std::printf("assets written to %s\n", dir.c_str());
    return 0;
}
