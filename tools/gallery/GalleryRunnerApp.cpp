// The gallery as the app the script runner plays (quillmoor-gallery).
#include "tools/gallery/GalleryApp.h"
#include "tools/headless/RunnerSeams.h"

namespace tools {

std::unique_ptr<engine::ApplicationDelegate> CreateRunnerApplication() { return gallery::makeGalleryApp(); }

std::unique_ptr<RunnerExtension> CreateRunnerExtension() { return nullptr; }

} // namespace tools
