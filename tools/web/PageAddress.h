#pragma once

// The page's address and the puzzles in it: "#hard:17" (any link that
// shell/DeepLinkText.h reads) opens its puzzle, at start or when the player
// changes the fragment; while a puzzle is played the address names it, the
// history entry replaced rather than added, so that copying the address
// shares the puzzle and Back is not filled with levels.
namespace page_address {

// Watches for fragments the player types or follows.
void Watch();
// At start, before the first frame: notes the address's puzzle, which opens
// from the splash once the page's files have all come. A fragment that is
// no link gets one console line and the usual start; so does a reload (the
// game starts again as without a link).
void OpenAtStart();
// After each frame: opens the puzzle noted at start once the files are in,
// opens a changed fragment's puzzle (or the main menu when it is no link),
// and writes the puzzle on the screen into the address.
void Follow();

} // namespace page_address
