/*
 * Keeps a touch listener's list of claimed touch ids free of duplicates, and lets a handle
 * unregister its listener through the dispatcher.
 */
#include "engine/events/EventListener.h"

#include "engine/Director.h"

#include <algorithm>

namespace engine {

bool TouchListener::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void TouchListener::claim(int touchId) {
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

void TouchListener::unclaim(int touchId) { std::erase(claimed_, touchId); }

void ListenerHandle::remove() {
    EventListener* l = get();
    if (!l || !l->isRegistered()) return;
    // With no director alive there is no dispatcher to ask.
    if (Director* d = Director::IfAlive()) d->getEventDispatcher().removeEventListener(l);
}

} // namespace engine
