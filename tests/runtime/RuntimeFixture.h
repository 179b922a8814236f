#pragma once

#include "core/Board.h"
#include "core/Matrix.h"
#include "data/AppGameData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "runtime/AppImageManager.h"
#include "runtime/AppSoundManager.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "shell/Singletons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A headless 320 x 480 director with the game's assets and sprite sheets, a
// fresh in-memory game record, and the play runtime built the way a play
// scene builds it: a board node at (0, -60) in a running scene.
class RuntimeTest : public ::testing::Test {
  protected:
    RuntimeTest() : backend({320, 480}) {}

    void SetUp() override {
        Board::SetPartitionLog(nullptr);
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
        engine::Director::Destroy();
        director().getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director().setBackend(&backend);
        director().getView()->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ExactFit);
        engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Debug) warnings.push_back(line);
        });
        AppImageManager::Get()->init();
        AppSoundManager::Get()->Clear();
    }

    void TearDown() override {
        shell::ReleaseSharedSingletons();
        AppSoundManager::g_AppSoundManager->Clear();
        scene.reset();
        engine::Director::Destroy();
        engine::SetLogSink({});
        AppGameData::Release();
        Board::SetPartitionLog(stdout);
    }

    static engine::Director& director() { return engine::Director::Get(); }

    static void Select(int pack, int level) {
        AppGameData* data = AppGameData::Get();
        data->mPack = pack;
        data->mLevel = level;
        data->mInfinite = false;
    }

    // What a play scene does when it is built, for the current selection.
    void BuildLevel() {
        scene = engine::Scene::create();
        engine::Ref<engine::Layer> content = engine::Layer::create();
        scene->addChild(content);
        engine::Ref<engine::Node> board = engine::Node::create();
        board->setPosition(0, -60);
        content->addChild(board, 3);
        boardNode = board.get();
        director().runWithScene(scene);
        director().mainLoop();

        layer()->SetBoardNode(boardNode);
        layer()->SetSceneLayer(content.get());
        layer()->SetScene(scene.get());
        layer()->Reset();
        logic()->Reset();
        layer()->Init();
        logic()->mState = logic()->mSavedState = STATE_PRE;
        logic()->Resume();
    }

    // One frame of a play scene outside the pause.
    void Frame() {
        AppSoundManager::g_AppSoundManager->Clear();
        logic()->Update();
        layer()->Update();
        layer()->Draw();
        director().mainLoop();
    }

    // Moves every piece home and tests the board, as the solving drop does.
    void Solve() {
        for (Matrix* piece : board()->mMatrices) {
            piece->mX = piece->mHomeX;
            piece->mY = piece->mHomeY;
        }
        board()->UpdateFit();
    }

    static BGameLogic* logic() { return BGameApp::Get()->GetLogic(); }
    static Board* board() { return logic()->mBoard; }
    static BGameLayer* layer() { return BGameLayer::Get(); }

    platform::headless::HeadlessBackend backend;
    engine::Ref<engine::Scene> scene;
    engine::Node* boardNode = nullptr;
    std::vector<std::string> warnings;
};
