// The game by keys: the focus on each kind of screen, play by keys, undo,
// redo and start over, and the pointer taking the focus ring away.
#include "menus/AppLevelScene.h"
#include "menus/LevelPagesScreen.h"
#include "screens/popups/AppGameMenuPopup.h"
#include "screens/popups/AppGameResultPopup.h"
#include "shell/AppMainMenuScene.h"
#include "tests/screens/PlayFixture.h"
#include "ui/KeyCommands.h"
#include "ui/ScreenLayer.h"

#include <cmath>
#include <utility>

namespace {

using engine::KeyCode;

bool Near(engine::Vec2 a, engine::Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

struct Move {
    KeyCode key;
    std::uint8_t modifiers;
    engine::Vec2 lands; // centre of the focused button afterwards
};

class KeysTest : public PlayTest {
  protected:
    void key(KeyCode code, std::uint8_t modifiers = 0) {
        backend.pushInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyPressed, code, modifiers));
        backend.pushInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyReleased, code, modifiers));
        frames(1);
    }

    // The node the keys focus on the running scene: a popup's, else the screen's.
    static engine::Node* focused() {
        for (AppPopup* popup : all<AppPopup>()) {
            if (popup->getPanel()) return popup->getKeyFocus().focused();
        }
        if (AppPlayScene* play = screen<AppPlayScene>()) return play->getKeyFocus().focused();
        if (ScreenLayer* layer = screen<ScreenLayer>()) return layer->getKeyFocus().focused();
        return nullptr;
    }
    static engine::Vec2 focusedCentre() {
        engine::Node* node = focused();
        return node ? centreOf(node) : engine::Vec2{-1, -1};
    }
    // Every focus ring in the running scene.
    static std::vector<engine::Node*> rings() {
        std::vector<engine::Node*> found;
        for (engine::Node* node : all<engine::Node>()) {
            if (node->getName() == keys::KeyFocus::kRingName) found.push_back(node);
        }
        return found;
    }

    void toMainMenu() {
        frames(150);
        settle();
        ASSERT_NE(screen<AppMainMenuScene>(), nullptr);
    }

    // Where a piece lies now.
    static std::pair<int, int> at(const Matrix& m) { return {m.mX, m.mY}; }
    static std::pair<int, int> tray(const Matrix& m) { return {m.mTrayX, m.mTrayY}; }
    static std::pair<int, int> home(const Matrix& m) { return {m.mHomeX, m.mHomeY}; }

    // Tabs until `piece` has the focus (at most once around).
    void focusPiece(const Matrix& piece) {
        for (std::size_t i = 0; i < pieces().size() + 3 && focused() != SpriteGroup(piece); ++i) key(KeyCode::Tab);
        ASSERT_EQ(focused(), SpriteGroup(piece));
    }
    // Picks `piece` up by keys, moves it to `cell` one step at a time, drops it.
    void dropByKeys(Matrix& piece, std::pair<int, int> cell) {
        focusPiece(piece);
        key(KeyCode::Enter);
        ASSERT_EQ(play()->mSelected, &piece);
        const auto [c, r] = at(piece);
        for (int i = c; i < cell.first; ++i) key(KeyCode::Right);
        for (int i = c; i > cell.first; --i) key(KeyCode::Left);
        for (int i = r; i < cell.second; ++i) key(KeyCode::Down);
        for (int i = r; i > cell.second; --i) key(KeyCode::Up);
        key(KeyCode::Space);
    }
    static AppPlayScene* play() { return screen<AppPlayScene>(); }

    // Presses each key and checks where the focus lands.
    void walk(const std::vector<Move>& moves) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            key(moves[i].key, moves[i].modifiers);
            const engine::Vec2 now = focusedCentre();
            EXPECT_TRUE(Near(now, moves[i].lands)) << "step " << i << ": at (" << now.x << ", " << now.y << ")";
        }
    }

    std::size_t soundCount(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& sound : backend.soundsPlayed())
            if (std::filesystem::path(sound.path).filename() == name + ".ogg") ++n;
        return n;
    }
};

constexpr float H = 480; // the fixture's design height

// --- Focus moves on each kind of screen ---------------------------------------

TEST_F(KeysTest, ArrowsAndTabMoveTheFocusOnTheMenus) {
    toMainMenu();
    const engine::Vec2 start{160, H - 260}, sound{296, H - 290}, store{230, H - 410}, quit{280, H - 30};
    walk({{KeyCode::Down, 0, start}, // the first key shows the focus, below the corner buttons
          {KeyCode::Right, 0, sound},
          {KeyCode::Down, 0, store},
          {KeyCode::Up, 0, sound},
          {KeyCode::Up, 0, quit},
          {KeyCode::Left, 0, start},
          {KeyCode::Tab, 0, sound}, // reading order: quit, start, sound, store
          {KeyCode::Tab, 0, store},
          {KeyCode::Tab, 0, quit},
          {KeyCode::Tab, engine::kKeyShift, store}});
    // Enter on the start button: the difficulties, with the focus on Easy at once.
    key(KeyCode::Up);
    key(KeyCode::Left);
    ASSERT_TRUE(Near(focusedCentre(), start));
    key(KeyCode::Enter);
    settle();
    ASSERT_NE(screen<AppLevelScene>(), nullptr);
    const auto pack = [](int j) { return engine::Vec2{120, H - 130 - 50.0f * float(j)}; };
    const auto endless = [](int k) { return engine::Vec2{240, H - 130 - 50.0f * float(k)}; };
    EXPECT_TRUE(Near(focusedCentre(), pack(0)));
    walk({{KeyCode::Right, 0, endless(0)},
          {KeyCode::Down, 0, endless(1)},
          {KeyCode::Left, 0, pack(1)},
          {KeyCode::Down, 0, pack(2)},
          {KeyCode::Down, 0, pack(3)},
          {KeyCode::Down, 0, pack(4)},
          {KeyCode::Down, 0, {160, H - 390}}, // More
          {KeyCode::Tab, 0, {280, H - 30}},   // wraps to the back button
          {KeyCode::Tab, 0, pack(0)}});
}

TEST_F(KeysTest, LevelPagesTurnAtTheirEdgesAndWithPageKeys) {
    // Levels 1..42 solved, 43 open: the pages open on the second page.
    for (int k = 0; k < 42; ++k) data()->mLevelState[0][k] = AppGameData::kSolved;
    data()->mLevelState[0][42] = AppGameData::kOpen;
    toMainMenu();
    key(KeyCode::Enter); // the focus shows on start
    key(KeyCode::Enter);
    settle();
    key(KeyCode::Enter); // Easy
    settle();
    auto* pages = screen<LevelPagesScreen>();
    ASSERT_NE(pages, nullptr);
    AppScrollView* view = pages->getScrollLayer()->getScrollView();
    ASSERT_EQ(view->getCurrentPage(), 1);
    const auto level = [] { return focused() ? focused()->getTag() : -1; };
    EXPECT_EQ(level(), 40) << "the first button of the page, below the back button";
    key(KeyCode::Right);
    key(KeyCode::Right);
    EXPECT_EQ(level(), 42);
    key(KeyCode::Right);
    EXPECT_TRUE(Near(focusedCentre(), {280, H - 30})) << "the back button, up to the right; no turn to locked levels";
    EXPECT_EQ(view->getCurrentPage(), 1);
    key(KeyCode::Left);
    EXPECT_EQ(level(), 42);
    key(KeyCode::Left);
    key(KeyCode::Left);
    EXPECT_EQ(level(), 40);
    key(KeyCode::Left); // at the left edge: the page before, the same row's last button
    EXPECT_EQ(view->getCurrentPage(), 0);
    EXPECT_EQ(level(), 4);
    frames(30);
    key(KeyCode::Down);
    EXPECT_EQ(level(), 9);
    key(KeyCode::PageDown); // the same place on the next page: 49 is locked, 42 the nearest open
    EXPECT_EQ(view->getCurrentPage(), 1);
    EXPECT_EQ(level(), 42);
    frames(30);
    key(KeyCode::ShoulderLeft);
    EXPECT_EQ(view->getCurrentPage(), 0);
    EXPECT_EQ(level(), 2);
    key(KeyCode::PageUp);
    EXPECT_EQ(view->getCurrentPage(), 0) << "no page before the first";
    frames(30);
    // Enter opens the focused level as a tap would.
    key(KeyCode::Enter);
    EXPECT_EQ(data()->mLevel, 2);
    EXPECT_TRUE(arrive() != nullptr);
}

TEST_F(KeysTest, OnThePlayScreenTabGoesThroughThePiecesInReadingOrderThenTheBar) {
    AppPlayScene* scene = open(0, 0);
    ASSERT_NE(scene, nullptr);
    std::vector<Matrix*> order(pieces().begin(), pieces().end());
    std::stable_sort(order.begin(), order.end(), [](const Matrix* a, const Matrix* b) {
        return std::pair(a->mY, a->mX) < std::pair(b->mY, b->mX);
    });
    EXPECT_EQ(focused(), nullptr) << "no focus until a key";
    std::vector<engine::Node*> expected;
    for (Matrix* m : order) expected.push_back(SpriteGroup(*m));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        key(KeyCode::Tab);
        EXPECT_EQ(focused(), expected[i]) << "piece " << i;
    }
    key(KeyCode::Tab);
    EXPECT_TRUE(Near(focusedCentre(), {40, H - 30})) << "hint";
    key(KeyCode::Right); // with nothing held, right is Tab
    EXPECT_TRUE(Near(focusedCentre(), {280, H - 30})) << "pause";
    key(KeyCode::Tab);
    EXPECT_EQ(focused(), expected.front()) << "wraps to the first piece";
    key(KeyCode::Left);
    EXPECT_TRUE(Near(focusedCentre(), {280, H - 30}));
    key(KeyCode::Tab, engine::kKeyShift);
    EXPECT_TRUE(Near(focusedCentre(), {40, H - 30}));
    // The order follows where the pieces lie: the first piece dropped at the
    // bottom of the playfield comes last.
    Matrix& first = *order.front();
    dropByKeys(first, {first.mX, kPlayfieldHeight - first.mHeight});
    EXPECT_EQ(focused(), SpriteGroup(first)) << "the focus stays on the dropped piece";
    key(KeyCode::Tab);
    EXPECT_TRUE(Near(focusedCentre(), {40, H - 30})) << "after the last piece, the hint";
    // Enter on the pause button opens the pause menu, its focus on Continue.
    key(KeyCode::Tab);
    key(KeyCode::Enter);
    ASSERT_EQ(all<AppGameMenuPopup>().size(), 1u);
    AppPopup* pause = all<AppPopup>().front();
    const auto centreOfButton = [pause](std::size_t i) { return centreOf(button(pause, i)); };
    frames(30); // the panel has popped up
    const engine::Vec2 resume = centreOfButton(0), replay = centreOfButton(1), menu = centreOfButton(2);
    EXPECT_TRUE(Near(focusedCentre(), resume));
    walk({{KeyCode::Left, 0, replay},
          {KeyCode::Left, 0, menu},
          {KeyCode::Left, 0, menu},
          {KeyCode::Tab, 0, replay},
          {KeyCode::Z, 0, replay}}); // the popup keeps the play screen's keys from it
    key(KeyCode::Right);
    key(KeyCode::Enter); // Continue
    frames(30);
    EXPECT_FALSE(logic()->IsPaused());
    EXPECT_EQ(at(first), std::pair(first.mX, kPlayfieldHeight - first.mHeight)) << "Z reached nothing";
}

TEST_F(KeysTest, TheResultPopupFocusesNextAndEnterGoesOn) {
    ASSERT_NE(open(0, 0), nullptr);
    placeAllButLastAtHome();
    Matrix& last = *pieces().back();
    dropByKeys(last, home(last));
    EXPECT_TRUE(board()->mEndFired) << "the last drop by keys solves the level";
    EXPECT_EQ(data()->mLevelState[0][0], AppGameData::kSolved);
    AppPopup* result = waitForResult();
    ASSERT_NE(result, nullptr);
    frames(30);
    const engine::Vec2 menu = centreOf(button(result, 0)), replay = centreOf(button(result, 1)),
                       next = centreOf(button(result, 2));
    EXPECT_TRUE(Near(focusedCentre(), next));
    walk({{KeyCode::Left, 0, replay}, {KeyCode::Left, 0, menu}});
    key(KeyCode::Right);
    key(KeyCode::Right);
    key(KeyCode::ButtonA);
    AppPlayScene* nextLevel = arrive();
    ASSERT_NE(nextLevel, nullptr);
    EXPECT_EQ(data()->mLevel, 1);
}

// --- Play by keys -----------------------------------------------------------

TEST_F(KeysTest, APieceHeldByKeysIsDrawnAsInADragAndFollowsTheFitRule) {
    ASSERT_NE(open(0, 0), nullptr);
    Matrix& a = *pieces()[0];
    Matrix& b = *pieces()[1];
    focusPiece(a);
    key(KeyCode::Enter);
    EXPECT_EQ(soundCount("sound_take"), 1u);
    EXPECT_TRUE(a.mDragging);
    EXPECT_EQ(SpriteGroup(a)->getLocalZOrder(), playfield::kPieceDraggedZ);
    EXPECT_TRUE(ShadowGroup(a)->isVisible());
    // Onto the other piece: the picture goes there, the preview stays on the
    // last cell that fitted.
    const auto start = at(a);
    const int steps = b.mX - a.mX;
    for (int i = 0; i < steps; ++i) key(KeyCode::Right);
    if (steps > 0) {
        EXPECT_LT(a.mX, b.mX) << "never on another piece";
        const engine::Vec2 picture = director().convertToUI(SpriteGroup(a)->getPosition());
        EXPECT_FLOAT_EQ(picture.x, float(start.first + steps) * kGemSize);
    }
    // Clamped to the playfield.
    for (int i = 0; i < 40; ++i) key(KeyCode::Down);
    EXPECT_EQ(a.mY + a.mHeight, kPlayfieldHeight);
    key(KeyCode::Enter);
    EXPECT_FALSE(a.mDragging);
    EXPECT_EQ(soundCount("sound_set"), 1u);
    EXPECT_EQ(focused(), SpriteGroup(a));
}

// Back (Escape) while holding puts the piece back untested, as a popup
// opening does; by touch the pause menu does the same.
TEST_F(KeysTest, BackWhileHoldingTheLastPieceOverItsHomePutsItBackUnsolved) {
    ASSERT_NE(open(0, 0), nullptr);
    placeAllButLastAtHome();
    Matrix& last = *pieces().back();
    const auto start = at(last);
    focusPiece(last);
    key(KeyCode::Enter);
    for (int i = last.mX; i < last.mHomeX; ++i) key(KeyCode::Right);
    for (int i = last.mX; i > last.mHomeX; --i) key(KeyCode::Left);
    for (int i = last.mY; i < last.mHomeY; ++i) key(KeyCode::Down);
    for (int i = last.mY; i > last.mHomeY; --i) key(KeyCode::Up);
    ASSERT_EQ(at(last), home(last)) << "the preview is on its home";
    backKey();
    EXPECT_EQ(at(last), start);
    EXPECT_FALSE(last.mDragging);
    EXPECT_FALSE(board()->mEndFired);
    EXPECT_TRUE(all<AppGameMenuPopup>().empty()) << "the first Back only puts the piece down";
    // Held again, then the pause menu opens by a touch on its button.
    key(KeyCode::Enter);
    key(KeyCode::Right);
    tap({280, H - 30});
    EXPECT_EQ(all<AppGameMenuPopup>().size(), 1u);
    EXPECT_EQ(at(last), start);
    EXPECT_FALSE(play()->isHeldByKeys());
    EXPECT_FALSE(board()->mEndFired);
}

// --- Undo, redo, start over -------------------------------------------------

TEST_F(KeysTest, UndoRedoAndStartOver) {
    enum class Op { DropByKeys, DropByTouch, Key, Hold };
    struct Step {
        Op op;
        std::size_t piece = 0; // DropByKeys, DropByTouch, Hold: which piece
        int down = 0;          // DropByKeys, DropByTouch: rows down from where it lies
        KeyCode key = KeyCode::None;
        std::uint8_t modifiers = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Rows below the tray each of pieces 0 and 1 lies at the end.
        int down0, down1;
    };
    const Step z{Op::Key, 0, 0, KeyCode::Z}, y{Op::Key, 0, 0, KeyCode::Y}, r{Op::Key, 0, 0, KeyCode::R};
    const Step ctrlZ{Op::Key, 0, 0, KeyCode::Z, engine::kKeyCtrl};
    const Step ctrlY{Op::Key, 0, 0, KeyCode::Y, engine::kKeyCtrl};
    const Step ctrlShiftZ{Op::Key, 0, 0, KeyCode::Z, engine::kKeyCtrl | engine::kKeyShift};
    const Step a8{Op::DropByKeys, 0, 8}, b10{Op::DropByKeys, 1, 10}, a2{Op::DropByKeys, 0, 2};
    const Case cases[] = {
        {"nothing to undo", {z, y, r}, 0, 0},
        {"undo", {a8, z}, 0, 0},
        {"ctrl+z", {a8, ctrlZ}, 0, 0},
        {"undo, redo", {a8, z, y}, 8, 0},
        {"ctrl+y and ctrl+shift+z redo", {a8, b10, ctrlZ, ctrlZ, ctrlY, ctrlShiftZ}, 8, 10},
        {"undo twice, once more than there is", {a8, b10, z, z, z}, 0, 0},
        {"undo takes back the last drop only", {a8, b10, z}, 8, 0},
        {"a drop after an undo ends what can be redone", {a8, z, b10, y}, 0, 10},
        {"undo after the board changed again", {a8, a2, z}, 8, 0},
        {"a drop by touch is undone too", {{Op::DropByTouch, 0, 8}, z}, 0, 0},
        {"start over", {a8, b10, r}, 0, 0},
        {"start over is undone as one step", {a8, b10, r, z}, 8, 10},
        {"start over with every piece at its start changes nothing", {r, z}, 0, 0},
        {"nothing while a piece is held", {a8, {Op::Hold, 1}, z, r}, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(0, 0), nullptr);
        Matrix& a = *pieces()[0];
        Matrix& b = *pieces()[1];
        ASSERT_EQ(at(a), tray(a));
        for (const Step& s : c.steps) {
            Matrix& m = *pieces()[s.piece];
            switch (s.op) {
            case Op::DropByKeys: dropByKeys(m, {m.mX, m.mY + s.down}); break;
            case Op::DropByTouch: {
                int sc = 0, sr = 0;
                const engine::Vec2 from = grabPoint(m, &sc, &sr);
                down(from);
                move(cellCentre(m.mX + sc, m.mY + sr + s.down));
                up(cellCentre(m.mX + sc, m.mY + sr + s.down));
                break;
            }
            case Op::Key: key(s.key, s.modifiers); break;
            case Op::Hold:
                focusPiece(m);
                key(KeyCode::Enter);
                break;
            }
        }
        if (play()->isHeldByKeys()) backKey();
        EXPECT_EQ(at(a), std::pair(tray(a).first, tray(a).second + c.down0));
        EXPECT_EQ(at(b), std::pair(tray(b).first, tray(b).second + c.down1));
        // Pictures follow the model.
        for (Matrix* m : {&a, &b}) {
            const engine::Vec2 corner = director().convertToUI(SpriteGroup(*m)->getPosition());
            EXPECT_FLOAT_EQ(corner.x, float(m->mX) * kGemSize);
            EXPECT_FLOAT_EQ(corner.y, float(m->mY) * kGemSize);
            EXPECT_EQ(director().convertToUI(PreviewGroup(*m)->getPosition()).y, corner.y);
        }
    }
}

TEST_F(KeysTest, TheSolvingDropCannotBeUndone) {
    ASSERT_NE(open(0, 0), nullptr);
    placeAllButLastAtHome();
    Matrix& last = *pieces().back();
    dropByKeys(last, home(last));
    ASSERT_TRUE(board()->mEndFired);
    for (KeyCode k : {KeyCode::Z, KeyCode::R, KeyCode::Y}) key(k);
    EXPECT_EQ(at(last), home(last));
    EXPECT_TRUE(last.mLocked);
    EXPECT_EQ(data()->mLevelState[0][0], AppGameData::kSolved);
}

// --- The ring and the pointer -------------------------------------------------

TEST_F(KeysTest, TheRingShowsOnlyWhileKeysAreInUseAndAPointerHidesIt) {
    toMainMenu();
    EXPECT_TRUE(rings().empty());
    tap({160, H - 260}); // start, by touch
    settle();
    ASSERT_NE(screen<AppLevelScene>(), nullptr);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(rings().empty()) << "a touch player sees nothing new";
    key(KeyCode::Down);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(rings().front()->getParent(), focused()) << "drawn with the focused button";
    EXPECT_GT(rings().front()->getChildrenCount(), 0u);
    // A touch anywhere, even where nothing is, takes the ring away.
    tap({10, 10});
    EXPECT_TRUE(rings().empty());
    EXPECT_FALSE(keys::InUse());
    // Back is not a key that brings the ring.
    backKey();
    settle();
    ASSERT_NE(screen<AppMainMenuScene>(), nullptr);
    EXPECT_TRUE(rings().empty());
    EXPECT_EQ(focused(), nullptr);
    // The play screen: the ring on a held piece, gone at a touch, which also
    // puts the piece back.
    AppPlayScene* scene = open(0, 0);
    ASSERT_NE(scene, nullptr);
    Matrix& a = *pieces()[0];
    const auto start = at(a);
    focusPiece(a);
    key(KeyCode::Enter);
    key(KeyCode::Down);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(rings().front()->getParent(), SpriteGroup(a));
    tap(cellCentre(11, 18));
    EXPECT_TRUE(rings().empty());
    EXPECT_EQ(at(a), start);
    EXPECT_FALSE(a.mDragging);
}

} // namespace
