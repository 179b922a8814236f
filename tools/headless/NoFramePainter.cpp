/*
 * Satisfies the frame painter seam while leaving the backend untouched.
 */
#include "tools/headless/RunnerSeams.h"

namespace tools {

void InstallFramePainter(platform::headless::HeadlessBackend&) {}

} // namespace tools
