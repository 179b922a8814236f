/*
 * Defines the shared playfield variables with the values they hold until level setup rewrites
 * them.
 */
#include "core/Playfield.h"

std::int32_t mG_Width = kPlayfieldWidth;
std::int32_t mG_Height = 17;
std::int32_t mG_MWidth = 7;
std::int32_t mG_MHeight = 4;
std::int32_t mG_YMargin = 80;
float mG_GemSize = kGemSize;
float mG_GemHSize = kGemHSize;
float mG_OScale = kOScale;
