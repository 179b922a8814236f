#include "tools/headless/RunMain.h"

#include <iostream>

int main(int argc, char** argv) {
    return tools::RunHeadless(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
