#pragma once

#include <string>

namespace engine {

// What scripts and tests call the screen on stage: the class of the running
// scene's first layer (a screen is a layer in a scene of its own), else the
// scene's own class; empty when no scene runs.
std::string RunningScreenName();

} // namespace engine
