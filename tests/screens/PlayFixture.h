#pragma once

#include "core/Board.h"
#include "core/Matrix.h"
#include "core/Playfield.h"
#include "core/PlayfieldGeometry.h"
#include "core/SeedClock.h"
#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "platform/headless/HeadlessBackend.h"
#include "runtime/AppImageManager.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLayer.h"
#include "runtime/BGameLogic.h"
#include "runtime/PieceNodes.h"
#include "screens/play/AppPlayScene.h"
#include "screens/popups/AppPopup.h"
#include "shell/AppDelegate.h"
#include "shell/DeepLink.h"
#include "shell/Singletons.h"
#include "tests/support/SavesOnDisk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The whole app on a headless 320 x 480 frame (design 320 x 480, so touch
// points reach the game unchanged), saving into a temporary folder, with the
// debug log collected. Levels are opened the way a deep link opens them.
class PlayTest : public ::testing::Test {
  protected:
    static constexpr float kHeight = 480;

    PlayTest() : backend({320, 480}) {}

    void SetUp() override {
        Board::SetPartitionLog(nullptr);
        AppGameData::Release();
        AppGameData::SetSaveDirectory(dir.withSeparator());
        engine::Director::Destroy();
        director().getFileUtils().addSearchPath(QUILLMOOR_ASSETS_DIR);
        director().getFileUtils().setWritablePath(dir.withSeparator());
        director().setBackend(&backend);
        engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Debug) log.push_back(line);
        });
        engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
        ASSERT_TRUE(engine::ApplicationOwner::Current()->onLaunchFinished());
    }

    void TearDown() override {
        engine::ApplicationOwner::Destroy(); // saves, then releases the shared singletons
        shell::ReleaseSharedSingletons();    // those a test brought up after the delegate went
        engine::Director::Destroy();
        engine::SetLogSink({});
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
        SetSeedClock(nullptr);
        Board::SetPartitionLog(stdout);
    }

    static engine::Director& director() { return engine::Director::Get(); }
    static AppGameData* data() { return AppGameData::Get(); }
    static BGameLogic* logic() { return BGameApp::Get()->GetLogic(); }
    static Board* board() { return logic()->mBoard; }
    static const std::vector<Matrix*>& pieces() { return board()->mMatrices; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }

    // Runs frames until no transition is pending (at most 10 s).
    void settle() {
        for (int i = 0; i < 600 && !director().isSceneSettled(); ++i) director().mainLoop();
    }

    // The running scene's screen layer of class T, or null.
    template <class T> static T* screen() {
        engine::Scene* scene = director().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        }
        return nullptr;
    }

    // Every node of class T in the running scene.
    template <class T> static std::vector<T*> all() {
        std::vector<T*> found;
        if (engine::Scene* scene = director().getRunningScene()) collect(scene, found);
        return found;
    }

    template <class T> static void collect(engine::Node* node, std::vector<T*>& found) {
        if (auto* hit = dynamic_cast<T*>(node)) found.push_back(hit);
        for (const auto& child : node->getChildren()) collect(child.get(), found);
    }

    // Opens a pack level (0-based) through the loading scene and waits until
    // the play scene takes touches.
    AppPlayScene* open(int pack, int level) {
        shell::DeepLink link;
        link.pack = pack;
        link.level = level;
        return openLink(link);
    }

    AppPlayScene* openEndless(int pack, std::int32_t seed) {
        shell::DeepLink link;
        link.pack = pack;
        link.endless = true;
        link.seed = seed;
        return openLink(link);
    }

    AppPlayScene* openLink(const shell::DeepLink& link) {
        shell::OpenDeepLink(link);
        return arrive();
    }

    // Waits for the loading scene to hand over to a play scene.
    AppPlayScene* arrive() {
        for (int i = 0; i < 600; ++i) {
            director().mainLoop();
            if (director().isSceneSettled()) {
                if (AppPlayScene* play = screen<AppPlayScene>(); play && play->mTouchListener) return play;
            }
        }
        ADD_FAILURE() << "no play scene came up";
        return nullptr;
    }

    // --- Touches, in design points (origin bottom-left) ----------------------

    void push(engine::InputEvent::Type type, engine::Vec2 at, int id = 0) {
        const engine::Vec2 pixel = director().getView()->designToFrame(at);
        backend.pushInput(engine::InputEvent::touch(type, id, pixel.x, pixel.y));
    }
    void down(engine::Vec2 at, int id = 0) { push(engine::InputEvent::Type::TouchBegan, at, id), frames(1); }
    void move(engine::Vec2 at, int id = 0) { push(engine::InputEvent::Type::TouchMoved, at, id), frames(1); }
    void up(engine::Vec2 at, int id = 0) { push(engine::InputEvent::Type::TouchEnded, at, id), frames(1); }
    void cancel(engine::Vec2 at, int id = 0) { push(engine::InputEvent::Type::TouchCancelled, at, id), frames(1); }
    void tap(engine::Vec2 at) { down(at), up(at); }
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    void backKey() {
        backend.pushInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyPressed, engine::KeyCode::Back));
        backend.pushInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyReleased, engine::KeyCode::Back));
        frames(1);
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Screen point of a playfield point (origin top-left of row 0, y down).
    static engine::Vec2 screenOf(float px, float py) { return screenOf(playfield::Point{px, py}); }
    static engine::Vec2 screenOf(playfield::Point board) {
        const playfield::Point design = playfield::DesignOfBoard(board, kHeight);
        return {design.x, design.y};
    }
    // Centre of playfield cell (c, r) on screen.
    static engine::Vec2 cellCentre(int c, int r) { return screenOf(playfield::CellCentre(c, r)); }
    // Centre of the first filled slot of a piece where it lies now.
    static engine::Vec2 grabPoint(const Matrix& m, int* slotC = nullptr, int* slotR = nullptr) {
        for (int r = 0; r < m.mHeight; ++r) {
            for (int c = 0; c < m.mWidth; ++c) {
                if (m.CellAt(c, r) == nullptr) continue;
                if (slotC) *slotC = c;
                if (slotR) *slotR = r;
                return cellCentre(m.mX + c, m.mY + r);
            }
        }
        return {};
    }

    // Puts every piece but the last at home at once (model and pictures).
    void placeAllButLastAtHome() {
        const std::vector<Matrix*>& list = pieces();
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            Matrix& m = *list[i];
            m.mX = m.mHomeX;
            m.mY = m.mHomeY;
            const engine::Vec2 at = director().convertToGL({m.mX * kGemSize, m.mY * kGemSize});
            SpriteGroup(m)->setPosition(at);
            PreviewGroup(m)->setPosition(at);
        }
    }

    // Puts every piece but the last at home at once, then drags the last one
    // home by touch: the solving drop.
    void solveByTouch() {
        placeAllButLastAtHome();
        Matrix& last = *pieces().back();
        int c = 0, r = 0;
        const engine::Vec2 from = grabPoint(last, &c, &r);
        down(from);
        move(cellCentre(last.mHomeX + c, last.mHomeY + r));
        up(cellCentre(last.mHomeX + c, last.mHomeY + r));
    }

    // Frames until a result popup is up (at most 20 s).
    AppPopup* waitForResult() {
        for (int i = 0; i < 1200; ++i) {
            frames(1);
            for (AppPopup* popup : all<AppPopup>()) {
                if (popup->getPanel()) return popup;
            }
        }
        ADD_FAILURE() << "no result popup";
        return nullptr;
    }

    // The button of a popup's menu in menu order.
    static engine::Node* button(AppPopup* popup, std::size_t index) {
        engine::Menu* menu = popup->getMenu();
        if (!menu || index >= menu->getChildren().size()) return nullptr;
        return menu->getChildrenInDrawingOrder()[index].get();
    }

    // The files once the saves asked for so far are done.
    bool fileExists(const char* name) const {
        EXPECT_TRUE(SavesOnDisk()) << "the saves did not reach the disk";
        return std::filesystem::exists(dir.path() / name);
    }
    void removeSaveFiles() const {
        EXPECT_TRUE(SavesOnDisk()) << "the saves did not reach the disk";
        std::filesystem::remove(dir.path() / AppGameData::kProgressFileName);
        std::filesystem::remove(dir.path() / AppGameData::kSettingsFileName);
    }
    std::size_t logCount(const std::string& line) const {
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
    }

    TempDir dir;
    platform::headless::HeadlessBackend backend;
    std::vector<std::string> log;
};
