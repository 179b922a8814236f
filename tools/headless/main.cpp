#include "tools/headless/RunMain.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    // The same runner plays the game and the gallery: errors carry the name it was started by.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "quillmoor-headless";
    return tools::RunHeadless(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, program);
}
