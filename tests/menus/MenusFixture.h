#pragma once

#include "engine/menus/MenuItem.h"
#include "engine/nodes/Label.h"
#include "tests/support/GameFixture.h"

#include <functional>
#include <string>
#include <vector>

// Progress set up before launch, then the screens by touch on a 450 × 800
// screen (320 × 568.9 points).
class MenusTest : public GameTest {
  protected:
    float H() { return data().mScreenHeight; }
    // Marks `count` levels of `pack` solved, starting at `first`, stepping by `step`.
    void solve(int pack, int count, int first = 0, int step = 1) {
        for (int i = 0; i < count; ++i) data().mLevelState[pack][first + i * step] = AppGameData::kSolved;
    }

    // Every node below `root` (root included) that passes `keep`.
    static void collect(engine::Node* root, const std::function<bool(engine::Node*)>& keep,
                        std::vector<engine::Node*>& out) {
        if (keep(root)) out.push_back(root);
        for (const auto& child : root->getChildren()) collect(child.get(), keep, out);
    }
    engine::Node* runningLayer() { return director().getRunningScene()->getChildren().front().get(); }
    // The button with `tag` on the screen, or null.
    engine::MenuItem* button(int tag) {
        std::vector<engine::Node*> found;
        collect(
            runningLayer(), [tag](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) && n->getTag() == tag; },
            found);
        return found.empty() ? nullptr : static_cast<engine::MenuItem*>(found.front());
    }
    std::vector<engine::MenuItem*> buttons() {
        std::vector<engine::Node*> found;
        collect(
            runningLayer(), [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) != nullptr; }, found);
        std::vector<engine::MenuItem*> items;
        for (engine::Node* n : found) items.push_back(static_cast<engine::MenuItem*>(n));
        return items;
    }
    // The texts of the labels directly on `node`.
    static std::vector<std::string> texts(engine::Node* node) {
        std::vector<std::string> out;
        for (const auto& child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label->getString());
        return out;
    }
    // The centre of `node` in design points.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapNode(engine::Node* node) {
        const engine::Vec2 p = centreOf(node);
        tap(p.x, p.y);
    }
};
