#pragma once

#include "core/CheckerboardObj.h"
#include "core/Matrix.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

// The display nodes the board layer stores in the model's opaque handles.
// They belong to the board node and live as long as it does.

inline engine::Node* SpriteGroup(const Matrix& piece) { return static_cast<engine::Node*>(piece.mSprite); }
inline engine::Node* ShadowGroup(const Matrix& piece) { return static_cast<engine::Node*>(piece.mShadow); }
inline engine::Node* PreviewGroup(const Matrix& piece) { return static_cast<engine::Node*>(piece.mPreview); }
inline engine::Node* HintGroup(const Matrix& piece) { return static_cast<engine::Node*>(piece.mHintSprite); }

// A tile of a board cell: one of its slots mNW, mNE, mSW, mSE, mFull.
inline engine::Sprite* TileSprite(void* slot) { return static_cast<engine::Sprite*>(slot); }
