/*
 * Drives the app from launch to the end of each pack asked for, with touches as the only input,
 * and then checks the progress file. run() starts the app and walks to the pack list, playPack()
 * opens a pack and steps through its levels, and playLevel() solves the board on the screen.
 * expect() waits for a settled screen before the next touch. A failure prints one line and returns
 * false, which passes up through the callers and stops the run. The director and the app are
 * global, so only one session may exist at a time.
 */
#pragma once

// Every pack level through the game's screens in one process, by touch on
// the headless backend: the menus, each pack's first level from its pages,
// then Next through the result popup to the pack's end. Every level is solved
// by the solver's drags from the live board. Used by play_all_levels and by
// the long-session benchmark.
#include "core/Board.h"
#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "menus/AppLevelBonusScene.h"
#include "menus/AppLevelScene.h"
#include "menus/AppLevelSubBonusScene.h"
#include "menus/AppLevelSubScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "runtime/BGameApp.h"
#include "runtime/BGameLogic.h"
#include "screens/play/AppGameScene.h"
#include "screens/popups/AppGameResultPopup.h"
#include "shell/AppDelegate.h"
#include "shell/AppMainMenuScene.h"
#include "tests/support/SavesOnDisk.h"
#include "tests/support/TempDir.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/SolveScript.h"

#include <typeinfo>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#ifndef QUILLMOOR_TEST_ASSETS
#error "QUILLMOOR_TEST_ASSETS must name the assets folder"
#endif

// Plays pack levels through the game's screens in one process, by touch on
// the headless backend (see PlayAllLevels.cpp); `afterLevel` hears of each
// level solved, with the count so far.
class PlaySession {
  public:
    // The director needs its paths and backend before run() launches the app. It points to
    // backend_, which must outlive it.
    PlaySession() : backend_({450, 800}) {
        engine::Director& d = engine::Director::Get();
        d.getFileUtils().addSearchPath(QUILLMOOR_TEST_ASSETS);
        d.getFileUtils().setWritablePath(dir_.withSeparator());
        d.setBackend(&backend_);
        engine::SetLogSink([](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Debug) std::fprintf(stderr, "%s\n", line.c_str());
        });
        Board::SetPartitionLog(nullptr);
    }
    ~PlaySession() {
        // The app goes first, then the director, while backend_ and dir_ still live: members are
        // destroyed after this body.
        engine::ApplicationOwner::Destroy();
        engine::Director::Destroy();
        engine::SetLogSink({});
    }

    bool run(int packs) {
        engine::ApplicationOwner::Install(std::make_unique<AppDelegate>());
        if (!engine::ApplicationOwner::Current()->onLaunchFinished()) return fail("the app did not start");
        H_ = AppGameData::Get()->mScreenHeight;
        // The splash takes 120 frames; expect() then waits out the fade.
        frames(130);
        if (!expect<AppMainMenuScene>("the main menu")) return false;
        tap(160, H_ - 260);
        if (!expect<AppLevelScene>("the difficulty screen")) return false;
        for (int pack = 0; pack < packs; ++pack) {
            if (!playPack(pack)) return false;
        }
        return checkFiles(packs);
    }
    long long framesRun() const { return frames_; }
    // Called while the result popup is open, before Next is tapped; it may be left empty.
    std::function<void(int levelsPlayed)> afterLevel;

  private:
    static constexpr int kLevels = 200;

    bool playPack(int pack) {
        // j is the row in a list of five: pack 7 is row 2 of the bonus list, tapped 230 points
        // below the top, at 338.9 on the 568.9 high screen.
        const int j = pack % 5;
        if (pack < 5) {
            tap(120, H_ - 130 - 50.0f * float(j));
            if (!expect<AppLevelSubScene>("the level pages")) return false;
        } else {
            // The first bonus pack is reached through "More"; a bonus pack's
            // last level leads back to the bonus screen itself.
            if (pack == 5) tap(160, H_ - 390);
            if (!expect<AppLevelBonusScene>("the bonus difficulty screen")) return false;
            tap(160, H_ - 130 - 50.0f * float(j));
            if (!expect<AppLevelSubBonusScene>("the bonus level pages")) return false;
        }
        // This point and that of Next are plain numbers for the 450 × 800 screen, not worked out
        // from H_, so they need checking if the screen size changes.
        tap(53.333f, 477.867f); // level 1, top left of the first page
        for (int level = 0; level < kLevels; ++level) {
            if (!playLevel(pack, level)) return false;
            ++levelsPlayed_;
            if (afterLevel) afterLevel(levelsPlayed_);
            tap(230, 254.444f); // Next
            if (level + 1 < kLevels && !expect<AppGameScene>("the next level")) return false;
        }
        if (pack < 5) return expect<AppLevelScene>("the difficulty screen after the pack's last level");
        return expect<AppLevelBonusScene>("the bonus difficulty screen after the pack's last level");
    }

    bool playLevel(int pack, int level) {
        if (!expect<AppGameScene>("the play scene")) return false;
        BGameLogic* logic = BGameApp::Get()->GetLogic();
        // A settled screen does not tell that the logic runs, so the drags wait for it, for at
        // most 600 frames.
        for (int i = 0; i < 600 && !logic->IsRunning(); ++i) frames(1);
        const AppGameData* data = AppGameData::Get();
        // Next leads from one AppGameScene to another, so the type of the screen does not show
        // that the level has changed.
        if (data->mPack != pack || data->mLevel != level)
            return fail("expected pack " + std::to_string(pack) + " level " + std::to_string(level + 1) + ", playing " +
                        std::to_string(data->mPack) + " " + std::to_string(data->mLevel + 1));
        // 450 and 800 must match the backend's frame size in the constructor; the points in the
        // script go to drag(), which takes design points.
        const auto script = FormatSolveScript(ReportBoard(*logic->mBoard, pack, level), 450, 800);
        if (!script)
            return fail("the solver found no order for pack " + std::to_string(pack) + " level " +
                        std::to_string(level + 1));
        std::istringstream lines(*script);
        std::string word;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            float x1, y1, x2, y2;
            // Takes only lines of the form drag x1 y1 x2 y2; a line that begins otherwise or lacks
            // a number is passed over.
            if (words >> word && word == "drag" && words >> x1 >> y1 >> x2 >> y2) drag(x1, y1, x2, y2);
        }
        for (int i = 0; i < 1200 && !resultPopupOpen(); ++i) frames(1);
        if (!resultPopupOpen())
            return fail("no result popup after solving pack " + std::to_string(pack) + " level " +
                        std::to_string(level + 1));
        // Next is tapped soon after this returns, so the popup's button must be in its place by
        // then.
        frames(20); // the popup grows in
        return true;
    }

    // The popup is a direct child of the scene, beside the screen, so all children are looked at,
    // not only the first as in expect().
    bool resultPopupOpen() const {
        engine::Scene* scene = engine::Director::Get().getRunningScene();
        if (!scene) return false;
        for (const auto& child : scene->getChildren())
            if (dynamic_cast<AppGameResultPopup*>(child.get())) return true;
        return false;
    }

    bool checkFiles(int packs) {
        // This comes before the reads, which could otherwise see files not yet written.
        if (!SavesOnDisk()) return fail("the saves did not reach the disk");
        const auto progress = dir_.read(AppGameData::kProgressFileName);
        const auto settings = dir_.read(AppGameData::kSettingsFileName);
        if (progress.size() != AppGameData::kProgressSize || settings.size() != AppGameData::kSettingsSize)
            return fail("save files of " + std::to_string(progress.size()) + " and " + std::to_string(settings.size()) +
                        " bytes");
        for (int pack = 0; pack < packs; ++pack) {
            for (int level = 0; level < kLevels; ++level) {
                // Each pack has 1000 bytes, of which 200 are checked: pack 7, level index 199 is
                // 7199 bytes past the offset.
                if (progress[AppGameData::kLevelStateOffset + std::size_t(pack) * 1000 + std::size_t(level)] !=
                    AppGameData::kSolved)
                    return fail("the progress file has pack " + std::to_string(pack) + " level " +
                                std::to_string(level + 1) + " unsolved");
            }
        }
        return true;
    }

    // Waits up to 600 frames until the scene is settled and its first child is of the wanted type.
    // The scene is fetched anew each time, as a frame may replace it.
    template <class Screen> bool expect(const char* what) {
        engine::Director& d = engine::Director::Get();
        for (int i = 0; i < 600; ++i) {
            engine::Scene* scene = d.getRunningScene();
            if (d.isSceneSettled() && scene && !scene->getChildren().empty() &&
                dynamic_cast<Screen*>(scene->getChildren().front().get()))
                return true;
            frames(1);
        }
        engine::Scene* scene = d.getRunningScene();
        const engine::Node* screen =
            scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
        const AppGameData* data = AppGameData::Get();
        return fail(std::string("expected ") + what + " at pack " + std::to_string(data->mPack) + " level " +
                    std::to_string(data->mLevel + 1) + ", running " + (screen ? typeid(*screen).name() : "nothing"));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::Get().mainLoop();
        frames_ += n;
    }
    void touch(engine::InputEvent::Type type, float x, float y) {
        // Callers give design points, the backend takes frame pixels. The frame run after each
        // event lets the app handle it before the next one comes.
        const engine::Vec2 p = engine::Director::Get().getView()->designToFrame({x, y});
        backend_.pushInput(engine::InputEvent::touch(type, 0, p.x, p.y));
        frames(1);
    }
    void tap(float x, float y) {
        touch(engine::InputEvent::Type::TouchBegan, x, y);
        touch(engine::InputEvent::Type::TouchEnded, x, y);
    }
    void drag(float x1, float y1, float x2, float y2) {
        touch(engine::InputEvent::Type::TouchBegan, x1, y1);
        // Moves in thirds, so x from 30 to 120 passes 60 and 90 and reaches 120 before the
        // release.
        for (int i = 1; i <= 3; ++i)
            touch(engine::InputEvent::Type::TouchMoved, x1 + (x2 - x1) * float(i) / 3, y1 + (y2 - y1) * float(i) / 3);
        touch(engine::InputEvent::Type::TouchEnded, x2, y2);
    }
    bool fail(const std::string& what) {
        std::fprintf(stderr, "play_all_levels: %s\n", what.c_str());
        return false;
    }

    TempDir dir_;
    platform::headless::HeadlessBackend backend_;
    float H_ = 0;
    long long frames_ = 0;
    int levelsPlayed_ = 0;
};
