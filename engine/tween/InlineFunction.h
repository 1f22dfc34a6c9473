#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

namespace detail {
template <class... T>
struct FirstArg {
    using type = void;
};
template <class T, class... U>
struct FirstArg<T, U...> {
    using type = std::remove_cvref_t<T>;
};
}  // namespace detail

// A copyable callable kept entirely inside the object: no heap, ever. Tween callbacks live in
// pooled records and are created and dropped every frame, so they must not allocate. A callable
// larger than the inline buffer is a compile error rather than a silent allocation; wrap such a
// rare one in a std::function (which fits) if it really cannot be made smaller.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>) InlineFunction(F&& f) {
        using Fn = std::remove_cvref_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "callable too large for its inline buffer: capture less");
        static_assert(alignof(Fn) <= alignof(std::max_align_t),
                      "callable over-aligned for its inline buffer");
        static_assert(std::is_copy_constructible_v<Fn>, "callable must be copyable");
        if (IsNull(f)) return;
        ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
        ops_ = &kOps<Fn>;
    }

    InlineFunction(const InlineFunction& other) {
        if (other.ops_) {
            other.ops_->copy(buffer_, other.buffer_);
            ops_ = other.ops_;
        }
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_) {
            other.ops_->move(buffer_, other.buffer_);
            ops_ = other.ops_;
            other.Reset();
        }
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            if (other.ops_) {
                other.ops_->copy(buffer_, other.buffer_);
                ops_ = other.ops_;
            }
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) {
                other.ops_->move(buffer_, other.buffer_);
                ops_ = other.ops_;
                other.Reset();
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    void Reset() {
        if (ops_) {
            ops_->destroy(buffer_);
            ops_ = nullptr;
        }
    }
    explicit operator bool() const { return ops_ != nullptr; }

    // Calls, for k = 0, 1, ... n - 1, the copy of a callable of one type whose bytes sit at
    // first + k * stride, with args[k]. `at` tells whoever is called which k runs; it stops after
    // a call that sets `stop` and returns how many ran. One loop with the callable inlined, so a
    // hot loop pays no indirect call per element. Only for callables of one argument.
    using Arg = typename detail::FirstArg<Args...>::type;
    using Runner = std::size_t (*)(unsigned char* first, std::size_t stride, const Arg* args, std::size_t n,
                                   std::size_t& at, const bool& stop);
    // For a hot loop that keeps its own copy: when the callable is trivially copyable and fits
    // in `room` bytes, copies its bytes to `out`, sets `run` (call it with `out`) and returns
    // true. Give the bytes back with Restore before this function is called again or copied.
    bool CopyTrivially(Runner& run, void* out, std::size_t room) const {
        if (!ops_ || !ops_->trivial || !ops_->run || ops_->size > room) return false;
        std::memcpy(out, buffer_, ops_->size);
        run = ops_->run;
        return true;
    }
    // Takes back the bytes CopyTrivially handed out (a mutable callable may have changed them).
    void Restore(const void* from) {
        if (ops_ && ops_->trivial) std::memcpy(buffer_, from, ops_->size);
    }

    // Calling an empty function does nothing and returns a value-initialised result.
    R operator()(Args... args) const {
        if (!ops_) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return ops_->invoke(buffer_, std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        Runner run;  // nullptr unless one argument and no result
        void (*copy)(void* dst, const void* src);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
        std::size_t size;
        bool trivial;
    };

    template <class Fn>
    static constexpr Runner RunnerOf() {
        if constexpr (sizeof...(Args) == 1 && std::is_void_v<R>) {
            return [](unsigned char* first, std::size_t stride, const Arg* args, std::size_t n,
                      std::size_t& at, const bool& stop) -> std::size_t {
                for (std::size_t k = 0; k < n; ++k) {
                    at = k;
                    std::invoke(*std::launder(reinterpret_cast<Fn*>(first + k * stride)), args[k]);
                    if (stop) return k + 1;
                }
                return n;
            };
        } else {
            return nullptr;
        }
    }

    template <class Fn>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<Fn*>(self), std::forward<Args>(args)...);
        },
        RunnerOf<Fn>(),
        [](void* dst, const void* src) { ::new (dst) Fn(*static_cast<const Fn*>(src)); },
        [](void* dst, void* src) { ::new (dst) Fn(std::move(*static_cast<Fn*>(src))); },
        [](void* self) { static_cast<Fn*>(self)->~Fn(); },
        sizeof(Fn),
        std::is_trivially_copyable_v<Fn>,
    };

    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};
    template <class S, std::size_t N>
    struct IsStdFunction<InlineFunction<S, N>> : std::true_type {};

    // Null function pointers and empty wrappers make an empty InlineFunction, so that
    // "no callback" stays observable through operator bool.
    template <class F>
    static bool IsNull(const F& f) {
        using Fn = std::remove_cvref_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>)
            return f == nullptr;
        else if constexpr (IsStdFunction<Fn>::value)
            return !static_cast<bool>(f);
        else
            return false;
    }

    // The dispatch pointer first: a call then reads it and the start of the captures from
    // the same cache line.
    const Ops* ops_ = nullptr;
    alignas(std::max_align_t) mutable unsigned char buffer_[Capacity];
};

}  // namespace engine
