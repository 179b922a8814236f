#include "shell/AppStartup.h"

#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "shell/AppDelegate.h"
#include "shell/PlatformLog.h"

#include <cstdlib>
#include <memory>

namespace shell {

namespace {

void DestroyApplicationAtExit() { engine::ApplicationOwner::Destroy(); }

// A process that ends without tearing the delegate down (a phone's app
// simply exits) would run the exit saving among the static destructors,
// after the save folder's name or the engine may be gone. Statics go in the
// reverse order of their construction, interleaved with exit handlers: so
// everything the saving uses is made first, then the teardown is registered,
// and it runs before any of them is destroyed.
void TearDownBeforeStaticsAtExit() {
    static const bool registered = [] {
        (void)AppGameData::SaveDirectory();
        AppGameData::SetWarningLog(nullptr); // its storage; launch fills in the log
        (void)engine::Director::Get();
        (void)engine::ApplicationOwner::Current();
        return std::atexit(DestroyApplicationAtExit) == 0;
    }();
    (void)registered;
}

} // namespace

void StartApplication(const char* entryName) {
    LogSystemDebug("main", entryName);
    TearDownBeforeStaticsAtExit();
    engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
}

} // namespace shell
