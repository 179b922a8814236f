#include "shell/Singletons.h"

#include "data/AppGameData.h"

namespace shell {

void BringUpSharedSingletons() {
    // The image manager, BGameApp and BGameLayer join here once the play
    // runtime exists, before the progress file is read again.
    AppGameData::Get()->LoadData();
}

} // namespace shell
