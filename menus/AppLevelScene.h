#pragma once

#include "engine/nodes/Scene.h"
#include "menus/SelectionScreen.h"

// The difficulty screen: the five regular packs, "More" for the bonus packs,
// and the five infinite modes.
class AppLevelScene : public SelectionScreen {
  public:
    static constexpr int kPackTag = 1001; // + pack 0..4
    static constexpr int kMoreTag = 1006;
    static constexpr int kInfiniteTag = 2001; // + difficulty 0..4

    AppLevelScene() : SelectionScreen("AppLevelScene") {}
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void ButtonLevelPressed(engine::Node* sender);
    void ButtonInfinitePressed(engine::Node* sender);
    void ButtonClosePressed(engine::Node* sender) override;
};
