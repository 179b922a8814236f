#pragma once

#include <cstdint>

// Target sizes per difficulty: seven (W, H) pairs each. Bonus pack p (5..9)
// shares the table of regular pack p - 5.
using SizeTable = std::int32_t[7][2];

extern const SizeTable rndsize0;
extern const SizeTable rndsize1;
extern const SizeTable rndsize2;
extern const SizeTable rndsize3;
extern const SizeTable rndsize4;

// One pointer per pack.
extern const SizeTable* const mRndSize[10];
