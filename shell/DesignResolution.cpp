/*
 * Derives the design area from the view's frame and records it in the game data before handing the
 * same height to the view.
 */
#include "shell/DesignResolution.h"

#include "core/PlayfieldGeometry.h"
#include "data/AppGameData.h"
#include "engine/view/View.h"

namespace shell {

void ApplyDesignResolution(engine::View& view) {
    AppGameData* data = AppGameData::Get();
    const engine::Size frame = view.getFrameSize();
    data->mScreenHeight = playfield::DesignHeight(frame.width, frame.height);
    data->mTallScreen = playfield::IsTallFrame(frame.width, frame.height);
    // ShowAll scales both axes by one factor, while ExactFit stretches each axis on its own.
    view.setDesignResolutionSize(playfield::kDesignWidth, data->mScreenHeight,
                                 data->mTallScreen ? engine::ResolutionPolicy::ShowAll
                                                   : engine::ResolutionPolicy::ExactFit);
}

} // namespace shell
