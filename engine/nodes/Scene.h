#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what is on screen: a full-screen node the director runs.
class Scene : public Node {
  public:
    Scene();
    static Ref<Scene> create();
};

} // namespace engine
