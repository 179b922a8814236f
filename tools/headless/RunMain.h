#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// The whole program: `quillmoor-headless [--size WxH] [--assets DIR]
// [--writable DIR] [--level PACK:LEVEL | --endless PACK:SEED] SCRIPT`. Returns the exit status: 0 the script ran
// through, 1 an expect-scene failed, 2 bad arguments or a bad script.
// `program` names the program in its error lines.
int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::string& program = "quillmoor-headless");

} // namespace tools
