/*
 * Turns a node subtree into text by a depth-first walk that appends to one shared string, a line
 * for each node. Tag, name and content appear only when set, and a uniform scale prints as a
 * single number.
 */
#include "engine/debug/NodeTreeDump.h"

#include "engine/nodes/Node.h"

#include <cstdio>

namespace engine {

namespace {

std::string Number(float v) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.1f prints as 0.1 and 2.0f as
    // 2.
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

void DumpInto(Node& node, int depth, std::string& out) {
    out.append(std::size_t(depth) * 2, ' ');
    out += node.typeName();
    if (node.getTag() != Node::kInvalidTag) out += " tag=" + std::to_string(node.getTag());
    if (!node.getName().empty()) out += " name=\"" + node.getName() + "\"";
    const std::string content = node.describeContent();
    if (!content.empty()) out += " [" + content + "]";
    out += " pos=(" + Number(node.getPositionX()) + "," + Number(node.getPositionY()) + ")";
    out += " z=" + std::to_string(node.getLocalZOrder());
    if (node.getScaleX() == node.getScaleY()) {
        out += " scale=" + Number(node.getScaleX());
    } else {
        out += " scale=(" + Number(node.getScaleX()) + "," + Number(node.getScaleY()) + ")";
    }
    out += " opacity=" + std::to_string(node.getOpacity());
    out += node.isVisible() ? " visible" : " hidden";
    out += '\n';
    // Children follow their parent's line, even those whose negative z puts them before it in
    // drawing order.
    for (const auto& child : node.getChildrenInDrawingOrder()) DumpInto(*child, depth + 1, out);
}

} // namespace

std::string DumpNodeTree(Node& root) {
    std::string out;
    DumpInto(root, 0, out);
    return out;
}

} // namespace engine
