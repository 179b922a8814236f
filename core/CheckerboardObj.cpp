/*
 * Clears a board cell's flags and tile handles for reuse; its link, column and row survive.
 */
#include "core/CheckerboardObj.h"

void CheckerboardObj::Reset() {
    mDone = false;
    mInShape = false;
    mSprite = CheckerboardSprite{};
}
