#pragma once

#include "tests/engine/EngineFixture.h"
#include "engine/menus/Menu.h"
#include "engine/nodes/DrawNode.h"
#include "ui/AppCustomMenuSprite.h"

#include <string>
#include <vector>

// A headless stage with 40 × 40 buttons that record their presses by name.
class WidgetTest : public EngineTest {
  protected:
    engine::Ref<AppCustomMenuSprite> button(const std::string& name, float x, float y) {
        auto picture = engine::DrawNode::create();
        picture->setContentSize({40, 40});
        auto item = AppCustomMenuSprite::create(picture, [this, name](engine::Node*) { pressed.push_back(name); });
        item->setPosition(x, y);
        return item;
    }
    // A plain menu whose items are placed in scene points.
    static engine::Ref<engine::Menu> menuAtOrigin(engine::Ref<engine::MenuItem> item) {
        auto menu = engine::Menu::createWithItems({std::move(item)});
        menu->setPosition(0, 0);
        return menu;
    }
    // Down at the first point, a move to each inner point, up at the last; a frame after each.
    void stroke(const std::vector<engine::Vec2>& path) {
        touch(engine::InputEvent::Type::TouchBegan, path.front().x, path.front().y);
        frames(1);
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            touch(engine::InputEvent::Type::TouchMoved, path[i].x, path[i].y);
            frames(1);
        }
        touch(engine::InputEvent::Type::TouchEnded, path.back().x, path.back().y);
        frames(1);
    }
    std::vector<std::string> pressed;
};
