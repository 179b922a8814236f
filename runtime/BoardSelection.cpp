// Board's game forms, declared with the rest of Board in core/Board.h: they
// build the selection held in AppGameData. They live here, above the core, so
// that the model itself needs no game record.
#include "core/Board.h"
#include "data/AppGameData.h"

namespace {

LevelSelection CurrentSelection() {
    const AppGameData* data = AppGameData::Get();
    return {data->mPack, data->mLevel, data->mInfinite};
}

} // namespace

Board::Board(BGameApp* app) : Board(CurrentSelection()) { mApp = app; }

void Board::Reset() { Reset(CurrentSelection()); }
