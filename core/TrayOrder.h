#pragma once

#include <cstdint>
#include <vector>

class Matrix;

// The order in which pieces are packed into the tray. It draws from its own
// process-wide MT19937 (default seed 5489), which nothing reseeds, so start
// positions depend on how many draws earlier level setups made.

// A uniform value in 0..d: the low k bits of successive outputs, with the
// smallest k such that 2^k > d, until one is at most d.
std::uint32_t TrayDraw(std::uint32_t d);

// Forward pass: entry i swaps with entry i + j, j drawn from 0..n-1-i.
void PermuteTrayOrder(std::vector<Matrix*>& pieces);
