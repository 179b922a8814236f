#pragma once

#include "shell/DeepLinkText.h"

// Starting straight into a level, past the menus (DeepLinkText.h reads the
// links from their text).
namespace shell {

// Brings up the shared singletons as the splash does, then sets the selection
// and opens the loading scene of the link. In endless mode the seed clock
// reads SEED first and one more at every later reading, so that each new
// puzzle differs and a run can be repeated.
void OpenDeepLink(const DeepLink& link);

} // namespace shell
