#include "ui/KeyFocus.h"

#include "engine/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace keys {

namespace {

// Centres closer than this in height share a row of the reading order.
constexpr float kRowTolerance = 4.0f;
// A target counts as lying in an arrow's direction when it is no farther
// aside than twice as far ahead.
constexpr float kConeWidth = 2.0f;
// Sideways distance weighs this much more than distance ahead.
constexpr float kAsideWeight = 2.0f;
// The corner buttons (back, quit, pause) sit in this band at the top.
constexpr float kTopBarHeight = 60.0f;

engine::Vec2 CentreOf(const FocusTarget& target) {
    const engine::Rect& r = target.rect;
    return target.node->convertToWorldSpace({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}) +
           target.shift;
}

bool InReadingOrder(engine::Vec2 a, engine::Vec2 b) {
    if (std::fabs(a.y - b.y) >= kRowTolerance) return a.y > b.y;
    return a.x < b.x;
}

engine::Vec2 DirectionOf(Command arrow) {
    switch (arrow) {
    case Command::Left: return {-1, 0};
    case Command::Right: return {1, 0};
    case Command::Up: return {0, 1};
    case Command::Down: return {0, -1};
    default: return {0, 0};
    }
}

void CollectButtons(engine::Node& node, engine::Vec2 shift, const engine::Size& window, std::vector<FocusTarget>& out) {
    if (!node.isVisible()) return;
    if (auto* menu = dynamic_cast<engine::Menu*>(&node); menu && (!menu->isEnabled() || !menu->isRunning())) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(&node)) {
        if (item->isEnabled() && dynamic_cast<engine::Menu*>(item->getParent())) {
            FocusTarget target = TargetOf(*item);
            target.shift = shift;
            const engine::Vec2 at = CentreOf(target);
            if (at.x >= 0 && at.x <= window.width && at.y >= 0 && at.y <= window.height) out.push_back(target);
        }
        return;
    }
    for (const auto& child : node.getChildrenInDrawingOrder()) CollectButtons(*child, shift, window, out);
}

} // namespace

FocusTarget TargetOf(engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return {&node, engine::Rect(0, 0, size.width, size.height), {}};
}

void SortInReadingOrder(std::vector<FocusTarget>& targets) {
    std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
        return InReadingOrder(CentreOf(a), CentreOf(b));
    });
}

std::vector<FocusTarget> ButtonsIn(engine::Node& root, engine::Vec2 shift) {
    std::vector<FocusTarget> found;
    CollectButtons(root, shift, engine::Director::Get().getWinSize(), found);
    SortInReadingOrder(found);
    return found;
}

KeyFocus::~KeyFocus() {
    // The nodes may be going away with their owner: only the registrations end.
    keys_.remove();
    touches_.remove();
}

engine::Node* FirstBelowTopBar(const std::vector<FocusTarget>& targets) {
    const float top = engine::Director::Get().getWinSize().height - kTopBarHeight;
    for (const FocusTarget& t : targets) {
        if (CentreOf(t).y < top) return t.node;
    }
    return targets.empty() ? nullptr : targets.front().node;
}

void KeyFocus::attach(engine::Node& owner, Targets targets, bool modal, Initial initial) {
    detach();
    initial_ = std::move(initial);
    owner_ = engine::WeakRef<engine::Node>(&owner);
    targets_ = std::move(targets);
    modal_ = modal;
    engine::Ref<engine::KeyListener> keys = engine::KeyListener::create();
    keys->onKeyPressed = [this](engine::KeyCode code, engine::Event* event) { onKey(code, event, false); };
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKey(code, event, true); };
    keys_ = owner.addKeyListener(keys);
    // Asked before every node's listener and claiming nothing: it sees each
    // touch begin, whoever takes the touch.
    engine::Ref<engine::TouchListener> touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        onTouch();
        return false;
    };
    engine::Director::Get().getEventDispatcher().addEventListenerWithFixedPriority(touches, -1);
    touches_ = engine::ListenerHandle(touches.get());
    if (initial_ && InUse()) focus(initial_(this->targets()));
}

void KeyFocus::detach() {
    cancelPress();
    removeRing();
    keys_.remove();
    touches_.remove();
    focused_.reset();
}

void KeyFocus::onTouch() {
    SetInUse(false);
    cancelPress();
    removeRing();
}

void KeyFocus::onKey(engine::KeyCode code, engine::Event* event, bool released) {
    if (code == engine::KeyCode::Back || code == engine::KeyCode::None) return;
    const Command what = CommandOf(code, event->keyModifiers());
    if (released) {
        if (what == Command::Press) pressUp();
    } else {
        SetInUse(true);
        command(what);
        refreshRing();
    }
    if (modal_) event->stopPropagation();
}

void KeyFocus::command(Command what) {
    if (handler_ && handler_(what)) return;
    if (initial_ && what != Command::None && !find(targets(), focused_.get())) {
        // The first key on a screen shows where the focus is.
        focus(initial_(targets()));
        return;
    }
    switch (what) {
    case Command::Left:
    case Command::Right:
    case Command::Up:
    case Command::Down: moveInDirection(what); break;
    case Command::Next: moveInOrder(1); break;
    case Command::Previous: moveInOrder(-1); break;
    case Command::Press: pressDown(); break;
    case Command::PageUp: turnPage(-1); break;
    case Command::PageDown: turnPage(1); break;
    default: break;
    }
}

const FocusTarget* KeyFocus::find(const std::vector<FocusTarget>& list, const engine::Node* node) const {
    if (!node) return nullptr;
    for (const FocusTarget& t : list) {
        if (t.node == node) return &t;
    }
    return nullptr;
}

void KeyFocus::focus(engine::Node* node) {
    if (node != focused_.get()) cancelPress();
    focused_ = engine::WeakRef<engine::Node>(node);
    refreshRing();
}

void KeyFocus::clear() { focus(nullptr); }

void KeyFocus::moveInOrder(int step) {
    const std::vector<FocusTarget> list = targets();
    if (list.empty()) return;
    const int count = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (list[static_cast<std::size_t>(i)].node == focused_.get()) at = i;
    }
    int next = 0;
    if (at < 0) {
        next = step > 0 ? 0 : count - 1;
    } else {
        next = ((at + step) % count + count) % count;
    }
    focus(list[static_cast<std::size_t>(next)].node);
}

bool KeyFocus::moveInDirection(Command arrow) {
    std::vector<FocusTarget> list = targets();
    const FocusTarget* from = find(list, focused_.get());
    if (!from) {
        if (!list.empty()) focus(list.front().node);
        return !list.empty();
    }
    const engine::Vec2 d = DirectionOf(arrow);
    const engine::Vec2 start = CentreOf(*from);
    auto nearest = [&](const std::vector<FocusTarget>& among, engine::Vec2 origin, bool cone) -> engine::Node* {
        engine::Node* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (const FocusTarget& t : among) { // in reading order: the first of equals wins
            if (t.node == focused_.get()) continue;
            const engine::Vec2 delta = CentreOf(t) - origin;
            const float ahead = delta.x * d.x + delta.y * d.y;
            const float aside = std::fabs(delta.x * d.y - delta.y * d.x);
            if (ahead <= 1.0f || (cone && aside > kConeWidth * ahead)) continue;
            const float score = ahead + kAsideWeight * aside;
            if (score < bestScore) {
                bestScore = score;
                best = t.node;
            }
        }
        return best;
    };
    if (engine::Node* hit = nearest(list, start, true)) {
        focus(hit);
        return true;
    }
    // At a page's edge the arrow turns the page and lands on the near side of
    // the new one, in the same row.
    const int step = arrow == Command::Right ? 1 : arrow == Command::Left ? -1 : 0;
    if (step != 0 && pager_ && pager_(step)) {
        const engine::Size window = engine::Director::Get().getWinSize();
        const engine::Vec2 edge(step > 0 ? -window.width : 2 * window.width, start.y);
        // Only what the new page brings counts; a page with nothing to press
        // is not turned to.
        std::vector<FocusTarget> arriving;
        for (const FocusTarget& t : targets()) {
            if (!find(list, t.node)) arriving.push_back(t);
        }
        if (engine::Node* hit = nearest(arriving, edge, false)) {
            focus(hit);
            return true;
        }
        pager_(-step);
    }
    if (engine::Node* hit = nearest(list, start, false)) {
        focus(hit);
        return true;
    }
    return false;
}

void KeyFocus::turnPage(int step) {
    if (!pager_) return;
    const std::vector<FocusTarget> before = targets();
    const FocusTarget* from = find(before, focused_.get());
    const bool wasFocused = from != nullptr;
    const engine::Vec2 at = from ? CentreOf(*from) : engine::Vec2{};
    if (!pager_(step)) return;
    // What the new page brings: the buttons that stay (back) do not count.
    std::vector<FocusTarget> after;
    for (const FocusTarget& t : targets()) {
        if (!find(before, t.node)) after.push_back(t);
    }
    if (after.empty()) return;
    if (!wasFocused) return focus(after.front().node);
    // The button at the same place of the new page.
    engine::Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const FocusTarget& t : after) {
        const float distance = CentreOf(t).distance(at);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = t.node;
        }
    }
    focus(best);
}

void KeyFocus::pressDown() {
    auto* item = dynamic_cast<engine::MenuItem*>(focused_.get());
    if (!item) {
        if (!focused_.get()) moveInOrder(1);
        return;
    }
    if (pressed_.get()) return;
    pressed_ = engine::WeakRef<engine::Node>(item);
    engine::Ref<engine::MenuItem> keep(item); // selected() may remove it
    item->selected();
}

void KeyFocus::pressUp() {
    engine::Ref<engine::Node> node = pressed_.lock();
    pressed_.reset();
    auto* item = dynamic_cast<engine::MenuItem*>(node.get());
    if (!item) return;
    engine::Ref<engine::MenuItem> keep(item);
    item->unselected();
    // As a lifted finger: only an item still in its running, enabled menu acts.
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (menu && menu->isEnabled() && menu->isRunning() && item->isEnabled() && item->isVisibleInTree())
        item->activate();
}

void KeyFocus::cancelPress() {
    engine::Ref<engine::Node> node = pressed_.lock();
    pressed_.reset();
    if (auto* item = dynamic_cast<engine::MenuItem*>(node.get())) item->unselected();
}

void KeyFocus::refreshRing() {
    engine::Node* node = focused_.get();
    if (!node || !InUse()) {
        removeRing();
        return;
    }
    const std::vector<FocusTarget> list = targets();
    if (const FocusTarget* target = find(list, node)) {
        showRing(*target);
    } else {
        removeRing();
    }
}

namespace {

// The ring picture is cut in nine: its corners keep their shape at this size
// on screen, its edges stretch along the target, and its clear middle is left out.
constexpr float kRingPicturePixels = 96;
constexpr float kRingSlicePixels = 24;
constexpr float kRingCornerPoints = 12;
// The ring lies this far outside the target, so it covers none of it.
constexpr float kRingMarginPoints = 3;

// Points on screen per unit of `node`'s own coordinates.
float WorldScaleOf(const engine::Node& node) {
    const float scale = node.convertToWorldSpace({1, 0}).distance(node.convertToWorldSpace({0, 0}));
    return scale > 0 ? scale : 1;
}

void LayOutRing(engine::Node& ring, const FocusTarget& target) {
    ring.removeAllChildren(true);
    const float unit = WorldScaleOf(*target.node);
    const float margin = kRingMarginPoints / unit;
    const engine::Rect r(target.rect.origin.x - margin, target.rect.origin.y - margin,
                         target.rect.size.width + 2 * margin, target.rect.size.height + 2 * margin);
    const float corner = std::min({kRingCornerPoints / unit, r.size.width / 2, r.size.height / 2});
    // Columns and rows: left or top, middle, right or bottom; the picture's
    // rows count from its top, the node's from its bottom.
    const float pictureEdges[4] = {0, kRingSlicePixels, kRingPicturePixels - kRingSlicePixels, kRingPicturePixels};
    const float xs[4] = {r.minX(), r.minX() + corner, r.maxX() - corner, r.maxX()};
    const float ys[4] = {r.maxY(), r.maxY() - corner, r.minY() + corner, r.minY()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;
            const float px = pictureEdges[column], py = pictureEdges[row];
            const float pw = pictureEdges[column + 1] - px, ph = pictureEdges[row + 1] - py;
            const float w = xs[column + 1] - xs[column], h = ys[row] - ys[row + 1];
            if (w <= 0 || h <= 0) continue;
            engine::Ref<engine::Sprite> slice =
                engine::Sprite::create(KeyFocus::kRingPicture, engine::Rect(px, py, pw, ph));
            slice->setAnchorPoint({0, 0});
            slice->setPosition(xs[column], ys[row + 1]);
            slice->setScaleX(w / pw);
            slice->setScaleY(h / ph);
            ring.addChild(slice);
        }
    }
}

} // namespace

void KeyFocus::showRing(const FocusTarget& target) {
    engine::Node* ring = ring_.get();
    if (ring && ring->getParent() != target.node) {
        ring->removeFromParent(true);
        ring = nullptr;
    }
    if (!ring) {
        engine::Ref<engine::Node> made = engine::Node::create();
        made->setName(kRingName);
        target.node->addChild(made, kRingZ);
        ring_ = engine::WeakRef<engine::Node>(made.get());
        ring = made.get();
    }
    LayOutRing(*ring, target);
}

void KeyFocus::removeRing() {
    if (engine::Node* ring = ring_.get()) ring->removeFromParent(true);
    ring_.reset();
}

} // namespace keys
