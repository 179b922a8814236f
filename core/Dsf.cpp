/*
 * Groups elements into classes while tracking whether each one is inverted relative to its class
 * root. Merge and Size reach roots through Canonify, which also shortens the paths it walks, so
 * even a query rewrites entries.
 */
#include "core/Dsf.h"

#include <utility>

Dsf* Dsf::g_Dsf = nullptr;

Dsf* Dsf::Instance() {
    if (g_Dsf == nullptr) g_Dsf = new Dsf();
    return g_Dsf;
}

Dsf::Dsf() { Init(kCapacity); }

void Dsf::Init(int n) {
    mDsfCount = n;
    // 6 is (1 << 2) | 2: a root whose class has size 1.
    for (int i = 0; i < n; ++i) mEntries[i] = 6;
}

void Dsf::Reset(int n) { Init(n); }

int Dsf::Canonify(int i, int* inverse) {
    if ((mEntries[i] & 2) != 0) { // most calls ask a root
        if (inverse != nullptr) *inverse = 0;
        return i;
    }
    int root = i;
    int pathInverse = 0;
    while ((mEntries[root] & 2) == 0) {
        pathInverse ^= mEntries[root] & 1;
        root = mEntries[root] >> 2;
    }
    // Point every element of the path straight at the root, keeping its
    // inverse relative to the root.
    int element = i;
    int elementInverse = pathInverse;
    while (element != root) {
        int parent = mEntries[element] >> 2;
        // Removing the element's own link bit leaves its parent's inverse to the root; the old
        // entry must be read before it is overwritten.
        int parentInverse = elementInverse ^ (mEntries[element] & 1);
        mEntries[element] = (root << 2) | elementInverse;
        element = parent;
        elementInverse = parentInverse;
    }
    if (inverse != nullptr) *inverse = pathInverse;
    return root;
}

int Dsf::Size(int i) { return mEntries[Canonify(i)] >> 2; }

void Dsf::Merge(int a, int b, int inverse) {
    int i1 = 0;
    int i2 = 0;
    int r1 = Canonify(a, &i1);
    int r2 = Canonify(b, &i2);
    if (r1 == r2) return;
    if (r2 < r1) std::swap(r1, r2);
    // The link must make a and b differ by inverse through both roots; XOR is symmetric, so the
    // swap needs no matching one here. On fresh entries, Merge(3, 5, 1) leaves entry 3 at 10
    // (root, size 2) and entry 5 at 13 (parent 3, inverted).
    int flip = (i1 ^ inverse ^ i2) != 0 ? 1 : 0;
    mEntries[r1] += mEntries[r2] & ~3;
    mEntries[r2] = (r1 << 2) | flip;
}
