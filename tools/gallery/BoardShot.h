#pragma once
// quillmoor-board: a picture of one level's board as the player sees it when
// the level opens, with the pieces home, some frames into its end effects, or
// its tiles alone.
#include <iosfwd>
#include <string>
#include <vector>

namespace gallery {

// `quillmoor-board --pack P (--level L | --seed S) [--home | --tiles]
// [--solved FRAMES] [--size WxH] [--assets DIR] OUT.png`. Returns 0 when the picture was
// written, 2 for bad arguments or a picture that could not be written (one
// line on `err` names the problem).
int runBoardShot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace gallery
