#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The asset files read so far, in the order they were read: the picture,
// font and sound caches add to it. Tests and benchmarks compare it across
// frames to see what a frame had to load.
class LoadRecord {
  public:
    void add(std::string file) { files_.push_back(std::move(file)); }
    std::size_t size() const { return files_.size(); }
    const std::vector<std::string>& files() const { return files_; }
    // The files read since the record held `count` of them, comma separated.
    std::string since(std::size_t count) const;

  private:
    std::vector<std::string> files_;
};

} // namespace engine
