#pragma once

namespace shell {

// Brings up the process-wide singletons the screens rely on, in the order the
// splash does it: image manager (and its sprite sheets), game application,
// board layer, then the progress file is read again. Used by the splash and by
// anything that opens a screen without passing through it (deep links).
void BringUpSharedSingletons();

// Takes them down in reverse, together with the animation curves the board
// layer's effects create: curves, board layer, game application (with its
// logic and board), image manager. Each comes back at its next Get(). The
// game-data record and the sound manager live for the whole process.
void ReleaseSharedSingletons();

// Releases the shared singletons when it goes out of scope.
class ScopedSharedSingletons {
  public:
    ScopedSharedSingletons() = default;
    ~ScopedSharedSingletons() { ReleaseSharedSingletons(); }
    ScopedSharedSingletons(const ScopedSharedSingletons&) = delete;
    ScopedSharedSingletons& operator=(const ScopedSharedSingletons&) = delete;
};

} // namespace shell
