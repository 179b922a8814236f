#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// Fixed-size blocks in size classes of 16 bytes up to 256, reused through a
// free list per class. A frame that tears down thousands of nodes returns
// each of their small objects (the node, its actions, listener, timer and
// callbacks) with a push onto a list, instead of a trip through the general
// allocator's bins and neighbours.
//
// New blocks of every class are cut one after the other from chunks of
// 64 KiB, so that what is made together (a node and its actions, listener and
// timer) lies together, as the general allocator would place it. Freed blocks
// are reused first, latest first. Once no block is in use the pool starts
// cutting again from its first chunk, so a scene built after the last one
// was taken down lies in the order it is made, not in the order the old one
// went.
//
// Chunks are kept for reuse until the pool is released: `releaseWhenUnused`
// gives them back at once if no block is in use, else when the last block
// comes back. The pool has no destructor, so that a block freed late in the
// program's exit still finds it intact. Single-threaded, like the engine's
// reference counts.
class BlockPool {
  public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 256;

    constexpr BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Sizes above kLargest (and 0) are the caller's to route elsewhere.
    static constexpr bool serves(std::size_t size) { return size > 0 && size <= kLargest; }
    void* allocate(std::size_t size) {
        const std::size_t cls = classOf(size);
        void* block = free_[cls];
        if (block) {
            free_[cls] = free_[cls]->next;
        } else {
            block = cut((cls + 1) * kGranule);
        }
        ++inUse_;
        ++handedOut_;
        return block;
    }
    // `size` is the one the block was allocated with.
    void deallocate(void* block, std::size_t size) noexcept {
        const std::size_t cls = classOf(size);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_[cls];
        free_[cls] = freed;
        if (--inUse_ == 0) emptied();
    }
    void releaseWhenUnused() noexcept;

    std::size_t blocksInUse() const { return inUse_; }
    std::size_t chunkCount() const { return chunks_; }
    // Blocks handed out since the start, for allocation counts.
    std::uint64_t blocksHandedOut() const { return handedOut_; }

  private:
    static constexpr std::size_t kClasses = kLargest / kGranule;
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* next;
    };
    // Blocks start after the chunk's link, aligned as the heap aligns.
    static constexpr std::size_t kChunkHeader = alignof(std::max_align_t);
    static constexpr std::size_t classOf(std::size_t size) { return (size - 1) / kGranule; }
    void* cut(std::size_t blockBytes);
    void emptied() noexcept;
    void startOver() noexcept;
    void freeChunks() noexcept;

    FreeBlock* free_[kClasses] = {};
    // Chunks in the order they were taken; blocks are cut from `current_`
    // between `next_` and `end_`, then from the chunks after it.
    Chunk* firstChunk_ = nullptr;
    Chunk* current_ = nullptr;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    std::size_t chunks_ = 0;
    std::size_t inUse_ = 0;
    std::uint64_t handedOut_ = 0;
    bool releasing_ = false;
};

// The engine's own pool, where reference-counted objects, weak links, timers
// and callbacks live (through the operators below and PoolAllocator). Under
// AddressSanitizer every block is a plain heap allocation instead, so that a
// use after free is still caught.
namespace SmallObjects {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
#else
inline constexpr bool kPooled = true;
#endif

extern constinit BlockPool pool;

inline void* allocate(std::size_t size) {
    return kPooled && BlockPool::serves(size) ? pool.allocate(size) : ::operator new(size);
}
inline void deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (kPooled && BlockPool::serves(size)) {
        pool.deallocate(block, size);
    } else {
        ::operator delete(block);
    }
}
// Blocks the pool handed out since the start (0 under AddressSanitizer,
// where each is counted as a heap allocation).
inline std::uint64_t blocksHandedOut() { return pool.blocksHandedOut(); }

} // namespace SmallObjects

// A class (and every class derived from it) whose objects live in the engine's pool.
struct PoolAllocated {
    static void* operator new(std::size_t size) { return SmallObjects::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SmallObjects::deallocate(block, size); }
};

// For containers and shared pointers of the engine's bookkeeping.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallObjects::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallObjects::deallocate(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

// make_shared with the object and its count in one pooled block.
template <class T, class... Args> std::shared_ptr<T> makePooledShared(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace engine
