#include "shell/AppStartup.h"

#include "engine/Application.h"
#include "shell/AppDelegate.h"
#include "shell/PlatformLog.h"

#include <memory>

namespace shell {

void StartApplication(const char* entryName) {
    LogSystemDebug("main", entryName);
    engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
}

} // namespace shell
