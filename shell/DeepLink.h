#pragma once

#include "shell/DeepLinkText.h"

#include <string>

// Starting straight into a level, past the menus (DeepLinkText.h reads the
// links from their text).
namespace shell {

// Before the first scene, brings up the shared singletons as the splash does;
// then sets the selection and opens the loading scene of the link, in place
// of the first screen or through a fade from the running one. In endless
// mode the seed clock reads SEED first and one more at every later reading,
// so that each new puzzle differs and a run can be repeated. The daily link
// opens the puzzle of the local date at this moment (core/DateClock.h).
void OpenDeepLink(const DeepLink& link);

// Opens the puzzle of a link's text as the platforms receive it (ParseLink:
// the web page's fragment, the phone's VIEW intent). Text that is no link
// gets one warning line naming the problem; then a running game goes to the
// main menu, and one not yet running starts as it would without a link.
// Returns whether a puzzle opens.
bool OpenLink(const std::string& text);

} // namespace shell
