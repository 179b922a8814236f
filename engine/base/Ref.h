#pragma once

#include "engine/base/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Base of everything the scene graph shares: nodes, textures, actions,
// listeners. The count lives in the object so that a plain `this` can be
// turned back into an owning reference (a node adding itself to a parent).
// The small ones live in the engine's block pool.
class RefCounted : public PoolAllocated {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() {
        if (weak_) std::exchange(weak_, nullptr)->forget();
    }

    void retain() { ++count_; }
    void release() {
        if (--count_ != 0) return;
        // Weak handles empty before any destructor runs, so none can revive it.
        if (weak_) std::exchange(weak_, nullptr)->forget();
        delete this;
    }
    std::int32_t referenceCount() const { return count_; }

    // Shared by the weak handles of one object; outlives the object while
    // handles remain. Made on the first weak handle only.
    class WeakLink : public PoolAllocated {
      public:
        explicit WeakLink(RefCounted* object) : object_(object) {}
        RefCounted* object() const { return object_; }
        void hold() { ++handles_; }
        void let() {
            if (--handles_ == 0 && !object_) delete this;
        }
        void forget() {
            object_ = nullptr;
            if (handles_ == 0) delete this;
        }

      private:
        RefCounted* object_;
        std::int32_t handles_ = 0;
    };
    WeakLink* weakLink() const {
        if (!weak_) weak_ = new WeakLink(const_cast<RefCounted*>(this));
        return weak_;
    }

  private:
    std::int32_t count_ = 0;
    mutable WeakLink* weak_ = nullptr;
};

// An owning reference to a RefCounted object. Both conversions with raw
// pointers are explicit: `Ref<T>(ptr)` takes a share, `get()` lends the
// pointer, so neither `delete ref` nor handing `&stackObject` to a call that
// takes a Ref compiles by accident.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& o)
    noexcept : p_(o.detach()) {}
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Gives up ownership without releasing (for converting moves).
    T* detach() { return std::exchange(p_, nullptr); }

    template <class U> bool operator==(const Ref<U>& o) const { return p_ == o.get(); }
    bool operator==(const T* o) const { return p_ == o; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

  private:
    template <class U> friend void eraseKeepingOrder(std::vector<Ref<U>>& refs, std::size_t index);
    T* p_ = nullptr;
};

// Erases refs[index] and closes the gap, keeping the order of the others. The
// pointers behind it move as plain pointers: a vector's own erase moves each
// Ref through a swap and a test of the one it replaced, several times the
// work, which removing children one by one from the front of a large parent
// pays for every sibling behind. The erased one is released last, once the
// vector is consistent again.
template <class T> void eraseKeepingOrder(std::vector<Ref<T>>& refs, std::size_t index) {
    Ref<T> erased = std::move(refs[index]);
    for (std::size_t k = index; k + 1 < refs.size(); ++k) refs[k].p_ = refs[k + 1].p_;
    refs.back().p_ = nullptr;
    refs.pop_back();
}

// A handle that does not keep its object alive and reads null once the object
// is gone: what a callback on one node holds to reach another (a popup, its
// host) that may be removed first. lock() gives an owning reference for the
// length of a call.
template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    explicit WeakRef(T* object) : link_(object ? object->weakLink() : nullptr) { hold(); }
    WeakRef(const Ref<T>& object) : WeakRef(object.get()) {}
    WeakRef(const WeakRef& o) : link_(o.link_) { hold(); }
    WeakRef(WeakRef&& o) noexcept : link_(std::exchange(o.link_, nullptr)) {}
    ~WeakRef() {
        if (link_) link_->let();
    }
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(link_, o.link_);
        return *this;
    }

    // The object, or null once it is gone.
    T* get() const { return link_ && link_->object() ? static_cast<T*>(link_->object()) : nullptr; }
    Ref<T> lock() const { return Ref<T>(get()); }
    bool expired() const { return get() == nullptr; }
    void reset() { WeakRef().swap(*this); }
    void swap(WeakRef& o) noexcept { std::swap(link_, o.link_); }

  private:
    void hold() {
        if (link_) link_->hold();
    }
    RefCounted::WeakLink* link_ = nullptr;
};

// Creates a reference-counted object; the only way shared engine objects are made.
template <class T, class... Args> Ref<T> make(Args&&... args) { return Ref<T>(new T(std::forward<Args>(args)...)); }

} // namespace engine
