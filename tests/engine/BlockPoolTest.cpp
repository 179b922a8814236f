#include "engine/base/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using engine::BlockPool;

namespace {

// A pool of the test's own; everything it handed out must be back by the end,
// when its chunks go.
class BlockPoolTest : public ::testing::Test {
  protected:
    BlockPool pool;
    void TearDown() override {
        EXPECT_EQ(pool.blocksInUse(), 0u);
        pool.releaseWhenUnused();
        EXPECT_EQ(pool.chunkCount(), 0u);
    }
};

} // namespace

// Many blocks of each size, several chunks' worth and sizes mixed: each block
// is aligned as the heap aligns and keeps what was written into it while all
// the others are written too.
TEST_F(BlockPoolTest, LiveBlocksAreAlignedAndApart) {
    const std::size_t sizes[] = {1, 8, 16, 17, 48, 100, 216, 255, 256};
    struct Live {
        unsigned char* block;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    for (int round = 0; round < 2000; ++round) {
        for (std::size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
            const auto fill = static_cast<unsigned char>(live.size());
            std::memset(block, fill, size);
            live.push_back({block, size, fill});
        }
    }
    EXPECT_GT(pool.chunkCount(), 10u);
    EXPECT_EQ(pool.blocksInUse(), live.size());
    for (const Live& l : live) {
        for (std::size_t i = 0; i < l.size; ++i) ASSERT_EQ(l.block[i], l.fill) << l.size;
    }
    for (const Live& l : live) pool.deallocate(l.block, l.size);
}

// A freed block is the next one handed out for its size class (sizes within
// 16 bytes share one), before anything new is cut; other classes don't take it.
TEST_F(BlockPoolTest, FreedBlocksAreReusedLatestFirstWithinTheirClass) {
    void* keep = pool.allocate(64);
    void* a = pool.allocate(40);
    void* b = pool.allocate(40);
    pool.deallocate(a, 40);
    pool.deallocate(b, 40);
    void* other = pool.allocate(64);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    void* first = pool.allocate(33);
    void* second = pool.allocate(48);
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    for (auto [block, size] : {std::pair{keep, 64}, {other, 64}, {first, 33}, {second, 48}}) {
        pool.deallocate(block, std::size_t(size));
    }
}

// Once every block is back, new blocks are cut from the first chunk again, in
// the order they are asked for, without taking more chunks.
TEST_F(BlockPoolTest, AnEmptyPoolStartsAgainFromItsFirstChunk) {
    std::vector<void*> first;
    for (int i = 0; i < 3000; ++i) first.push_back(pool.allocate(96));
    const std::size_t chunks = pool.chunkCount();
    for (auto it = first.rbegin(); it != first.rend(); ++it) pool.deallocate(*it, 96);
    std::vector<void*> again;
    for (int i = 0; i < 3000; ++i) again.push_back(pool.allocate(96));
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool.chunkCount(), chunks);
    for (void* block : again) pool.deallocate(block, 96);
}

// Released while blocks are still out (the end of the program, with objects
// still to go), the pool keeps its chunks until the last one comes back.
TEST_F(BlockPoolTest, ReleasedWhileInUseItLetsGoWhenTheLastBlockReturns) {
    void* a = pool.allocate(24);
    void* b = pool.allocate(200);
    pool.releaseWhenUnused();
    EXPECT_EQ(pool.chunkCount(), 1u);
    pool.deallocate(a, 24);
    EXPECT_EQ(pool.chunkCount(), 1u);
    pool.deallocate(b, 200);
    EXPECT_EQ(pool.chunkCount(), 0u);
    EXPECT_EQ(pool.blocksHandedOut(), 2u);
}
