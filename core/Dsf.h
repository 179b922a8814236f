#pragma once

#include <cstdint>

// Disjoint-set forest over at most 256 elements. An entry with bit 1 set is a
// root and holds its class size above bit 2; otherwise it holds its parent's
// index above bit 2. Bit 0 says whether the element is inverted relative to
// its parent.
class Dsf {
  public:
    static constexpr int kCapacity = 256;

    // The process-wide forest; null until first used (never freed).
    static Dsf* g_Dsf;
    static Dsf* Instance();

    Dsf();
    void Init(int n);
    void Reset(int n);
    int Canonify(int i, int* inverse = nullptr);
    int Size(int i);
    void Merge(int a, int b, int inverse);

    std::int32_t mEntries[kCapacity];
    std::int32_t mDsfCount;
};
