#pragma once
// Pictograms for the buttons, centred at (cx, cy) and about `s` pixels across.
#include "tools/assetgen/Canvas.h"

namespace assetgen::icons {

Shape magnifier(float cx, float cy, float s);
Shape pause(float cx, float cy, float s);
Shape backArrow(float cx, float cy, float s);
Shape speaker(float cx, float cy, float s);
Shape slash(float cx, float cy, float s);
Shape tick(float cx, float cy, float s);
Shape replay(float cx, float cy, float s);
Shape menuGrid(float cx, float cy, float s);
Shape next(float cx, float cy, float s);
Shape power(float cx, float cy, float s);
Shape padlock(float cx, float cy, float s);
Shape infinity(float cx, float cy, float s);
Shape starIcon(float cx, float cy, float s);

} // namespace assetgen::icons
