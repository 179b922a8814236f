/*
 * Each getter only forwards to Take(), so records arrive already reset, and callers must stay
 * within the capacity of 1000 or 500 between resets.
 */
#pragma once

#include "core/CheckerboardObj.h"
#include "core/Matrix.h"
#include "core/Pool.h"

class MatrixPool : public Pool<MatrixPool, Matrix, 1000> {
  public:
    Matrix* GetMatrix() { return Take(); }
};

class PiecePool : public Pool<PiecePool, Piece, 1000> {
  public:
    Piece* GetPiece() { return Take(); }
};

class CheckerboardObjPool : public Pool<CheckerboardObjPool, CheckerboardObj, 500> {
  public:
    CheckerboardObj* GetCheckBoardObj() { return Take(); }
};
