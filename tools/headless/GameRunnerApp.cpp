#include "shell/AppDelegate.h"
#include "tools/headless/RunnerSeams.h"

namespace tools {

std::unique_ptr<engine::ApplicationDelegate> CreateRunnerApplication() { return std::make_unique<AppDelegate>(); }

} // namespace tools
