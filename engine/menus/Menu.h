#pragma once

#include "engine/events/EventListener.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Layer.h"

#include <vector>

namespace engine {

// A full-screen layer of buttons with one touch listener at its scene-graph
// priority. Touch began selects the enabled, visible item under the finger
// and claims the touch; moved re-selects; ended activates the selected item;
// cancelled unselects it. A disabled menu takes no touch, and a menu disabled
// or taken off stage during a press activates nothing; nor does an item that
// left the menu meanwhile. Derived menus
// change the behaviour by overriding the four handlers and calling these.
// A menu leaving the stage with a press in progress cancels it through
// onTouchCancelled with a null touch.
class Menu : public Layer {
  public:
    static Ref<Menu> create();
    static Ref<Menu> createWithArray(const std::vector<Ref<MenuItem>>& items);
    static Ref<Menu> createWithItems(std::initializer_list<Ref<MenuItem>> items) {
        return createWithArray(std::vector<Ref<MenuItem>>(items));
    }
    // Centred in the window, ignoring its anchor, items at z 0, 1, 2, ...
    virtual bool initWithArray(const std::vector<Ref<MenuItem>>& items);
    // An empty menu set up the same way, so that makeInitialised<DerivedMenu>()
    // gives a working menu that items are added to later.
    bool init() override { return initWithArray({}); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool swallow);
    TouchListener* getTouchListener() const { return listener_.get(); }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;

  protected:
    // The topmost enabled and visible item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch);

  private:
    Ref<TouchListener> listener_;
    // Owned: the item may leave the menu (a page rebuilt under the finger)
    // while it is pressed.
    Ref<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
};

} // namespace engine
