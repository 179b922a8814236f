#pragma once

#include <string>

namespace engine {

class Node;

// The subtree as indented text, one node a line in drawing order: type, tag,
// name, what it shows, position, z order, scale, opacity, visibility.
std::string DumpNodeTree(Node& root);

} // namespace engine
