#pragma once

// The whole game on the headless backend: the real delegate, assets from the
// source tree, save files in a fresh folder, the debug log collected.

#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/AppDelegate.h"
#include "tests/support/SavesOnDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#ifndef QUILLMOOR_TEST_ASSETS
#error "QUILLMOOR_TEST_ASSETS must name the assets folder"
#endif

class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(engine::Size frame = {450, 800}) : backend(frame) {}

    void SetUp() override {
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
        engine::Director& d = director();
        d.getFileUtils().addSearchPath(QUILLMOOR_TEST_ASSETS);
        d.getFileUtils().setWritablePath(dir.withSeparator());
        d.setBackend(&backend);
        engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Debug) debugLines.push_back(line);
        });
    }
    void TearDown() override {
        engine::ApplicationOwner::Destroy(); // saves while the engine is up
        engine::Director::Destroy();
        engine::SetLogSink({});
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
    }

    static engine::Director& director() { return engine::Director::Get(); }
    static AppGameData& data() { return *AppGameData::Get(); }

    // Launch as the platform does it: the splash is the first scene.
    void launch() {
        engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
        ASSERT_TRUE(engine::ApplicationOwner::Current()->onLaunchFinished());
        frames(1);
    }
    // Launches, then puts `scene` on stage at once (no transition).
    void launchInto(engine::Ref<engine::Scene> (*makeScene)()) {
        launch();
        director().replaceScene(makeScene());
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }
    // Frames until no transition is pending (at most 10 s).
    void settle() {
        for (int i = 0; i < 600 && !director().isSceneSettled(); ++i) frames(1);
    }

    // Touches in design points, origin bottom-left; each followed by a frame.
    void touchAt(engine::InputEvent::Type type, float x, float y, int id = 0) {
        const engine::Vec2 p = director().getView()->designToFrame({x, y});
        backend.pushInput(engine::InputEvent::touch(type, id, p.x, p.y));
        frames(1);
    }
    void tap(float x, float y) {
        touchAt(engine::InputEvent::Type::TouchBegan, x, y);
        touchAt(engine::InputEvent::Type::TouchEnded, x, y);
    }
    // Down, `steps` even moves, up.
    void drag(float x1, float y1, float x2, float y2, int steps = 10) {
        touchAt(engine::InputEvent::Type::TouchBegan, x1, y1);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            touchAt(engine::InputEvent::Type::TouchMoved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        touchAt(engine::InputEvent::Type::TouchEnded, x2, y2);
    }
    void pressBack() {
        backend.pushInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyPressed, engine::KeyCode::Back));
        backend.pushInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyReleased, engine::KeyCode::Back));
        frames(1);
    }

    // The screen on stage: the running scene's first layer.
    template <class Screen> Screen* screen() const {
        engine::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front().get());
    }
    template <class Screen> bool onStage() {
        settle();
        return screen<Screen>() != nullptr;
    }
    bool logged(const std::string& line) const {
        return std::find(debugLines.begin(), debugLines.end(), line) != debugLines.end();
    }
    // The files once the saves asked for so far are done.
    std::vector<std::uint8_t> progressFile() const {
        EXPECT_TRUE(SavesOnDisk()) << "the saves did not reach the disk";
        return dir.read(AppGameData::kProgressFileName);
    }
    std::vector<std::uint8_t> settingsFile() const {
        EXPECT_TRUE(SavesOnDisk()) << "the saves did not reach the disk";
        return dir.read(AppGameData::kSettingsFileName);
    }

    TempDir dir;
    platform::headless::HeadlessBackend backend;
    std::vector<std::string> debugLines;
};
