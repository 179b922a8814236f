/*
 * Joins the names recorded from a given position on; the result is empty when nothing was added
 * since.
 */
#include "engine/resources/LoadRecord.h"

namespace engine {

std::string LoadRecord::since(std::size_t count) const {
    std::string out;
    for (std::size_t i = count; i < files_.size(); ++i) {
        if (!out.empty()) out += ", ";
        out += files_[i];
    }
    return out;
}

} // namespace engine
