#include "engine/base/BlockPool.h"

namespace engine {

void* BlockPool::cut(std::size_t blockBytes) {
    if (std::size_t(end_ - next_) < blockBytes) {
        // The next chunk in line, or a new one at the end of the line.
        Chunk* chunk = current_ ? current_->next : firstChunk_;
        if (!chunk) {
            chunk = static_cast<Chunk*>(::operator new(kChunkBytes));
            chunk->next = nullptr;
            (current_ ? current_->next : firstChunk_) = chunk;
            ++chunks_;
        }
        current_ = chunk;
        next_ = reinterpret_cast<unsigned char*>(chunk) + kChunkHeader;
        end_ = reinterpret_cast<unsigned char*>(chunk) + kChunkBytes;
    }
    void* block = next_;
    next_ += blockBytes;
    return block;
}

void BlockPool::emptied() noexcept {
    if (releasing_) {
        freeChunks();
    } else {
        startOver();
    }
}

void BlockPool::startOver() noexcept {
    for (auto& list : free_) list = nullptr;
    current_ = nullptr;
    next_ = end_ = nullptr;
}

void BlockPool::releaseWhenUnused() noexcept {
    releasing_ = true;
    if (inUse_ == 0) freeChunks();
}

void BlockPool::freeChunks() noexcept {
    startOver();
    while (Chunk* chunk = firstChunk_) {
        firstChunk_ = chunk->next;
        ::operator delete(chunk);
    }
    chunks_ = 0;
}

// No destructor of its own (see BlockPool): the object below hands its
// chunks back at the end of the program, once the last block is returned.
constinit BlockPool SmallObjects::pool;

namespace {

struct ReleasePoolAtExit {
    ~ReleasePoolAtExit() { SmallObjects::pool.releaseWhenUnused(); }
} g_releaseAtExit;

} // namespace

} // namespace engine
