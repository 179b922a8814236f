#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "ui/KeyCommands.h"

#include <functional>
#include <vector>

namespace keys {

// Something the focus can rest on: a node and the part of it the ring
// covers, in the node's own coordinates.
struct FocusTarget {
    engine::Node* node = nullptr;
    engine::Rect rect;
    // How far the node still moves before it rests (a page turning).
    engine::Vec2 shift;
};

// The target for a button: its whole content.
FocusTarget TargetOf(engine::Node& node);

// Every enabled, visible button of a running, enabled menu below `root`,
// whose centre lies in the window (`shift` added first), in reading order.
std::vector<FocusTarget> ButtonsIn(engine::Node& root, engine::Vec2 shift = {});

// Sorts targets in reading order: rows from the top, left to right in a row.
void SortInReadingOrder(std::vector<FocusTarget>& targets);

// The first target below the corner buttons of the top bar, else the first:
// where a menu's focus starts.
engine::Node* FirstBelowTopBar(const std::vector<FocusTarget>& targets);

// The key focus of one screen or popup. It hears the keys through the node it
// is attached to; arrows move it to the nearest target in their direction,
// Tab and Shift+Tab through the targets' order, and Enter, Space or the
// gamepad's A press a focused button as a tap would (selected on the key's
// press, activated on its release). Back is left to the screen. The ring is
// one picture drawn above the focused node around its target (its corners
// keep their size, its edges stretch), shown only while keys are in use:
// any touch takes it away.
class KeyFocus {
  public:
    static constexpr const char* kRingPicture = "focusring.png";
    static constexpr const char* kRingName = "focus-ring";
    static constexpr int kRingZ = 100000;

    // Where the focus may go, in Tab order; asked afresh at every key.
    using Targets = std::function<std::vector<FocusTarget>()>;
    // A screen's own handling of a command, asked first; true when taken.
    using Handler = std::function<bool(Command command)>;
    // Turns the page by `step`; true when it did.
    using Pager = std::function<bool(int step)>;
    // Where the focus starts among the targets; null for nowhere.
    using Initial = std::function<engine::Node*(const std::vector<FocusTarget>& targets)>;

    KeyFocus() = default;
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;
    ~KeyFocus();

    // Starts hearing keys through `owner`. A modal focus (a popup's) keeps
    // every key but Back from the screens below it. With an `initial` focus,
    // the first key on the screen lands there (and, with keys in use, it is
    // there at once); without, the first Tab lands on the first target.
    void attach(engine::Node& owner, Targets targets, bool modal, Initial initial = nullptr);
    void detach();
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void setPager(Pager pager) { pager_ = std::move(pager); }

    engine::Node* focused() const { return focused_.get(); }
    void focus(engine::Node* node);
    void clear();
    // Steps through the targets' order, wrapping; the first step from no focus
    // lands on the first (or, backwards, the last) target.
    void moveInOrder(int step);
    // Moves to the nearest target in the arrow's direction; at a page's edge
    // the page turns. False when nothing lies that way.
    bool moveInDirection(Command arrow);
    // Turns the page (Page Up/Down) and keeps the focus at the same place on it.
    void turnPage(int step);
    // Puts the ring on the focused node again (its target changed size or place).
    void refreshRing();

  private:
    void onKey(engine::KeyCode code, engine::Event* event, bool released);
    void command(Command command);
    void pressDown();
    void pressUp();
    void cancelPress();
    void onTouch();
    std::vector<FocusTarget> targets() const { return targets_ ? targets_() : std::vector<FocusTarget>{}; }
    const FocusTarget* find(const std::vector<FocusTarget>& list, const engine::Node* node) const;
    void showRing(const FocusTarget& target);
    void removeRing();

    Targets targets_;
    Handler handler_;
    Pager pager_;
    Initial initial_;
    bool modal_ = false;
    engine::WeakRef<engine::Node> owner_;
    engine::WeakRef<engine::Node> focused_;
    engine::WeakRef<engine::Node> pressed_;
    engine::WeakRef<engine::Node> ring_;
    engine::ListenerHandle keys_;
    engine::ListenerHandle touches_;
};

} // namespace keys
