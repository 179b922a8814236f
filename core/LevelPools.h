#pragma once

// Reclaims every record of the six pools, in the order level setup needs:
// pieces, cells and board cells, then the three effect pools.
void ResetLevelPools();
