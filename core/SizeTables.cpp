/*
 * Constant size pairs in five tables, where each entry grows by one in both dimensions from table
 * to table: {3, 6}, {4, 7}, {5, 8} and so on.
 */
#include "core/SizeTables.h"

const SizeTable rndsize0 = {{3, 6}, {3, 7}, {4, 4}, {4, 5}, {5, 4}, {6, 3}, {7, 3}};
const SizeTable rndsize1 = {{4, 7}, {4, 8}, {5, 5}, {5, 6}, {6, 5}, {7, 4}, {8, 4}};
const SizeTable rndsize2 = {{5, 8}, {5, 9}, {6, 6}, {6, 7}, {7, 6}, {8, 5}, {9, 5}};
const SizeTable rndsize3 = {{6, 9}, {6, 10}, {7, 7}, {7, 8}, {8, 7}, {9, 6}, {10, 6}};
const SizeTable rndsize4 = {{7, 10}, {7, 11}, {8, 8}, {8, 9}, {9, 8}, {10, 7}, {11, 7}};

const SizeTable* const mRndSize[10] = {&rndsize0, &rndsize1, &rndsize2, &rndsize3, &rndsize4,
                                       &rndsize0, &rndsize1, &rndsize2, &rndsize3, &rndsize4};
