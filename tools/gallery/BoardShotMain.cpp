/*
 * Hands the arguments after the program name to runBoardShot, whose result becomes the exit
 * status.
 */
#include <iostream>

#include "tools/gallery/BoardShot.h"

int main(int argc, char** argv) {
    return gallery::runBoardShot(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
