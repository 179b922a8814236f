#pragma once

#include <utility>
#include <vector>

namespace engine {

// Callbacks, actions and listeners that a service has let go of, destroyed
// only once the service's lists are consistent again: a closure may hold the
// last reference to a node, whose destructor then calls back into the same
// service. Each item leaves the queue before it is destroyed, and a call made
// from such a destructor returns at once (the outer call destroys what it
// added), so the service is never re-entered half way through.
template <class T> class ReleaseQueue {
  public:
    void push(T item) { items_.push_back(std::move(item)); }

    void releaseAll() {
        if (releasing_) return;
        releasing_ = true;
        while (!items_.empty()) {
            T item = std::move(items_.back());
            items_.pop_back();
        }
        releasing_ = false;
    }

  private:
    std::vector<T> items_;
    bool releasing_ = false;
};

} // namespace engine
