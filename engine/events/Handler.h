#pragma once

#include "engine/base/BlockPool.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature> class Handler;

// A listener's handler: assigned and tested like a std::function, but called
// through a shared hold on the function, so that a handler may clear or
// replace itself while it runs (its closure lives until it returns) and a
// mutable handler keeps its state from one call to the next. Copies are deep,
// as std::function's are.
template <class R, class... Args> class Handler<R(Args...)> {
  public:
    using Function = std::function<R(Args...)>;

    Handler() = default;
    Handler(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && std::is_constructible_v<Function, F>) Handler(F&& f)
        : function_(makePooledShared<Function>(std::forward<F>(f))) {}
    Handler(const Handler& other) : function_(other ? makePooledShared<Function>(*other.function_) : nullptr) {}
    Handler(Handler&&) noexcept = default;
    Handler& operator=(const Handler& other) { return *this = Handler(other); }
    Handler& operator=(Handler&& other) noexcept {
        // The old function is let go of after the new one is in place.
        std::shared_ptr<Function> old = std::exchange(function_, std::move(other.function_));
        return *this;
    }
    Handler& operator=(std::nullptr_t) { return *this = Handler(); }
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && std::is_constructible_v<Function, F>) Handler&
    operator=(F&& f) {
        return *this = Handler(std::forward<F>(f));
    }

    explicit operator bool() const { return function_ && *function_; }

    R operator()(Args... args) const {
        std::shared_ptr<Function> hold = function_;
        return (*hold)(std::forward<Args>(args)...);
    }

  private:
    std::shared_ptr<Function> function_;
};

} // namespace engine
