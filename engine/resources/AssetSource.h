#pragma once

#include <optional>
#include <string>

namespace engine {

// Asset files that do not lie in a folder: a phone app's package, read
// through the platform, or a browser's preloaded bundle. `FileUtils` asks it
// for relative names that no search path holds. Names are as the game
// writes them ("company_logo.png", "sound/click.ogg").
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    virtual bool contains(const std::string& name) const = 0;
    // The asset's bytes, or nothing when there is no such asset.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
};

} // namespace engine
