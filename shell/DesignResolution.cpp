#include "shell/DesignResolution.h"

#include "data/AppGameData.h"
#include "engine/view/View.h"

namespace shell {

void ApplyDesignResolution(engine::View& view) {
    AppGameData* data = AppGameData::Get();
    const engine::Size frame = view.getFrameSize();
    data->mScreenHeight = frame.height * 320.0f / frame.width;
    if (data->mScreenHeight / 320.0f > 1.5f) {
        view.setDesignResolutionSize(320, data->mScreenHeight, engine::ResolutionPolicy::ShowAll);
        data->mTallScreen = true;
    } else {
        if (data->mScreenHeight < 480.0f) data->mScreenHeight = 480.0f;
        view.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ExactFit);
        data->mTallScreen = false;
    }
}

} // namespace shell
