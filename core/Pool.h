#pragma once

#include <array>
#include <cassert>
#include <memory>

// Fixed-capacity free-list pool. Records are created once, when the pool is
// first used, and reused for the life of the process, so nothing is allocated
// while a level is played. Derived is the named pool class (MatrixPool, ...);
// Record needs a `mLink` field of type Record* and a Reset().
//
// Reset() reclaims every record at once without asking who still holds one:
// afterwards every earlier pointer is stale, and takes hand out the records
// in array order again.
template <class Derived, class Record, int Capacity>
class Pool {
public:
    static constexpr int kCapacity = Capacity;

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
    Record* At(int index) const { return mRecords[static_cast<std::size_t>(index)].get(); }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

protected:
    Pool() {
        for (auto& record : mRecords) {
            record = std::make_unique<Record>();
            record->Reset();
        }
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
        return record;
    }

private:
    void Relink() {
        for (std::size_t i = 0; i < mRecords.size(); ++i) {
            mRecords[i]->mLink = i + 1 < mRecords.size() ? mRecords[i + 1].get() : nullptr;
        }
        mHead = mRecords[0].get();
        for (auto& record : mRecords) record->Reset();
    }

    std::array<std::unique_ptr<Record>, Capacity> mRecords;
    Record* mHead = nullptr;

    inline static Derived* s_instance = nullptr;
};
