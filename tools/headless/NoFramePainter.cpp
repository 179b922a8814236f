/*
 * Does nothing, so the backend gets no frame painter from here.
 */
#include "tools/headless/RunnerSeams.h"

namespace tools {

void InstallFramePainter(platform::HeadlessBackend&) {}

} // namespace tools
