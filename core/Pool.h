#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>

// Fixed-capacity free-list pool. Records are created once, when the pool is
// first used, and reused for the life of the process, so nothing is allocated
// while a level is played. Derived is the named pool class (MatrixPool, ...);
// Record needs a `mLink` field of type Record* and a Reset().
//
// Reset() reclaims every record at once without asking who still holds one:
// afterwards every earlier pointer is stale, and takes hand out the records
// in array order again.
template <class Derived, class Record, int Capacity> class Pool {
  public:
    static constexpr int kCapacity = Capacity;
    static_assert(Capacity > 0);

    // The pool's one instance, created on the first call.
    static Derived* Get() {
        if (s_instance == nullptr) {
            s_instance = new Derived();
            s_instance->OnCreated();
        }
        return s_instance;
    }

    // Destroys the instance with all its records; the next Get() builds anew.
    static void Release() {
        delete s_instance;
        s_instance = nullptr;
    }

    void Recycle(Record* record) {
        record->mLink = mHead;
        mHead = record;
    }

    void Reset() { Relink(); }

    // Record i of the pool's array (for the display code and tests).
    Record* At(int index) const { return &mRecords[static_cast<std::size_t>(index)]; }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

  protected:
    // One contiguous block: records never move, and the reset at every level
    // setup sweeps memory in order.
    Pool() : mRecords(std::make_unique<Record[]>(Capacity)) {
        mTouched = kSize;
        Relink();
    }
    ~Pool() = default;

    // Hook for pools whose records keep a pointer back to them.
    void OnCreated() {}

    Record* Take() {
        // The capacities bound what one level takes between two resets.
        assert(mHead != nullptr && "pool exhausted");
        Record* record = mHead;
        mHead = record->mLink;
        record->Reset();
        mTouched = std::max(mTouched, static_cast<std::size_t>(record - &mRecords[0]) + 1);
        return record;
    }

  private:
    // Records beyond mTouched have not been handed out since the last relink:
    // they still link to their successor and are still reset.
    void Relink() {
        for (std::size_t i = 0; i < mTouched; ++i) {
            Record& record = mRecords[i];
            record.mLink = i + 1 < kSize ? &mRecords[i + 1] : nullptr;
            record.Reset();
        }
        mHead = &mRecords[0];
        mTouched = 0;
    }

    static constexpr std::size_t kSize = static_cast<std::size_t>(Capacity);

    std::unique_ptr<Record[]> mRecords;
    Record* mHead = nullptr;
    std::size_t mTouched = 0; // one past the highest record taken since the last relink

    inline static Derived* s_instance = nullptr;
};
