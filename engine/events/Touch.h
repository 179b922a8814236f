#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

// One finger on the screen. Locations are design points, origin bottom-left.
class Touch : public RefCounted {
  public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_, previous_, start_;
};

// Passed along with every event; a handler may stop lower listeners from
// seeing it. A key's event also tells the modifier keys held with it.
class Event {
  public:
    Event() = default;
    explicit Event(std::uint8_t keyModifiers) : keyModifiers_(keyModifiers) {}
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    std::uint8_t keyModifiers() const { return keyModifiers_; }

  private:
    bool stopped_ = false;
    std::uint8_t keyModifiers_ = 0;
};

} // namespace engine
