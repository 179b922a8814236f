#include "platform/android/GlPainter.h"

namespace android_glue {

// Until a GPU painter is linked the frames are stepped and not drawn.
std::unique_ptr<SurfacePainter> MakeGlPainter() { return nullptr; }

} // namespace android_glue
