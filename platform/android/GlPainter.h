#pragma once

#include "platform/android/SurfacePainter.h"

#include <memory>

namespace platform::android {

// The painter the app library draws with, on the renderer's GL context.
std::unique_ptr<SurfacePainter> MakeGlPainter();

} // namespace platform::android
