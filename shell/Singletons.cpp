#include "shell/Singletons.h"

#include "data/AppGameData.h"
#include "runtime/AppImageManager.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/CurvedVals.h"

namespace shell {

void BringUpSharedSingletons() {
    AppImageManager::Get()->init();
    BGameApp::Get(); // its logic builds the one board and a first level
    BGameLayer::Get();
    AppGameData::Get()->LoadData();
}

void ReleaseSharedSingletons() {
    CurvedVals::Release();
    BGameLayer::Release();
    BGameApp::Release();
    AppImageManager::Release();
}

} // namespace shell
