#pragma once

#include "engine/resources/AssetSource.h"
#include "platform/android/JavaSide.h"

namespace platform::android {

// The app package's assets as the engine's asset source.
class JavaAssets : public engine::AssetSource {
  public:
    explicit JavaAssets(JavaSide& java) : java_(java) {}
    bool contains(const std::string& name) const override { return java_.assetExists(name); }
    std::optional<std::string> read(const std::string& name) const override { return java_.assetBytes(name); }

  private:
    JavaSide& java_;
};

} // namespace platform::android
