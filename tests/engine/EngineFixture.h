#pragma once

#include "engine/Director.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

// A fresh director on a headless 320 × 480 frame for every test.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : backend({320, 480}) {
        engine::Director::Destroy();
        director().setBackend(&backend);
    }
    // Before the members of derived fixtures go: scenes may still call into them.
    void TearDown() override { engine::Director::Destroy(); }

    static engine::Director& director() { return engine::Director::Get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }
    // Runs `scene` and lets it enter.
    engine::Ref<engine::Scene> runScene(engine::Ref<engine::Scene> scene = engine::Scene::create()) {
        director().runWithScene(scene);
        frames(1);
        return scene;
    }
    // A touch in design points (the frame is 320 × 480 pixels, one point a pixel).
    void touch(engine::InputEvent::Type type, float x, float y, int id = 0) {
        backend.pushInput(engine::InputEvent::touch(type, id, x, 480 - y));
    }

    platform::headless::HeadlessBackend backend;
};
