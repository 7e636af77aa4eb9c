#pragma once
// A move-only callable with inline storage, so the usual small captures (a
// pointer or two, a few values) live inside the tween slot instead of on the
// heap. Larger or throwing-move callables still work; they are boxed.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}  // NOLINT: implicit like std::function

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, SmallFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction(F&& f) {  // NOLINT: implicit like std::function
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;  // empty std::function or null pointer
        }
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            invoke_ = [](void* p, Args... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); };
            manage_ = [](void* dst, void* src) {
                D* s = static_cast<D*>(src);
                if (dst) ::new (dst) D(std::move(*s));
                s->~D();
            };
        } else {
            D* boxed = new D(std::forward<F>(f));
            ::new (static_cast<void*>(buffer_)) D*(boxed);
            invoke_ = [](void* p, Args... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); };
            manage_ = [](void* dst, void* src) {
                D** s = static_cast<D**>(src);
                if (dst) {
                    ::new (dst) D*(*s);
                } else {
                    delete *s;
                }
            };
        }
    }

    SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
    SmallFunction& operator=(SmallFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... a) const { return invoke_(const_cast<unsigned char*>(buffer_), std::forward<Args>(a)...); }

    void Reset() {
        if (manage_) manage_(nullptr, buffer_);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

    // True when a callable of type F is stored without a heap allocation.
    template <class F>
    static constexpr bool kInline = sizeof(F) <= Capacity && alignof(F) <= alignof(void*) &&
                                    std::is_nothrow_move_constructible_v<F>;

private:
    void MoveFrom(SmallFunction& o) {
        if (!o.invoke_) return;
        o.manage_(buffer_, o.buffer_);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    R (*invoke_)(void*, Args...) = nullptr;
    void (*manage_)(void* dst, void* src) = nullptr;  // moves src into dst (or destroys it when dst is null)
    alignas(void*) unsigned char buffer_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
};

// Callbacks of tweens and sequences (start, update, complete, kill, timeline callbacks).
using TweenCallback = SmallFunction<void(), 48>;

}  // namespace engine
