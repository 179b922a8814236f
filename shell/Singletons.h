#pragma once

namespace shell {

// Brings up the process-wide singletons the screens rely on, in the order the
// splash does it: image manager (and its sprite sheets), game application,
// board layer, then the progress file is read again. Used by the splash and by
// anything that opens a screen without passing through it (deep links).
void BringUpSharedSingletons();

} // namespace shell
