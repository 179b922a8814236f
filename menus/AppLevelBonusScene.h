#pragma once

#include "engine/nodes/Scene.h"
#include "menus/SelectionScreen.h"

// The bonus difficulty screen: the five bonus packs, each locked until 99
// levels of its regular twin are solved.
class AppLevelBonusScene : public SelectionScreen {
  public:
    static constexpr int kPackTag = 1001; // + difficulty 0..4, for bonus pack 5..9
    // Solved levels of the regular twin that open a bonus pack: a fixed count.
    static constexpr int kUnlockSolved = 99;

    AppLevelBonusScene() : SelectionScreen("AppLevelBonusScene") {}
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void ButtonLevelPressed(engine::Node* sender);
    void ButtonClosePressed(engine::Node* sender) override;
};
