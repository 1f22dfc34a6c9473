#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "foundation/AnyConvert.h"

namespace engine {
class Context;
}

template <class M>
concept HandlerMethod = std::is_member_function_pointer_v<M>;

// One argument of the variadic Emit: anything but a ready-made argument array.
template <class A>
concept EmitArgument = !std::is_convertible_v<A, std::span<const std::any>> &&
                       !std::is_same_v<std::remove_cvref_t<A>, std::initializer_list<std::any>>;

// The game's event bus. Components that hold no references to each other talk through named
// events: Emit calls every handler registered under the name whose parameter count equals the
// number of arguments, synchronously, newest registration first, once handlers before
// persistent ones. A handler is an object plus one of its member functions (0 to 4
// parameters); two handlers are equal when both the object and the member function are, so
// Off works with a freshly written &Class::Method.
//
//   DispatcherMgr::On("UpdateMoney", this, &InitGoldSet::UpdateGold);
//   DispatcherMgr::Emit("UpdateMoney", 5, 7);
//
// Objects that derive from std::enable_shared_from_this (engine components) are tracked
// through weak_from_this(): the handler of a destroyed object is dropped, never called. For
// other objects the caller removes the handler before the object dies, or relies on Clear()
// at the next screen switch.
//
// Also holds the main-thread queue: keyed actions that the first screen runs once per frame.
// The tables and the queue belong to the current game context. Main thread only.
class DispatcherMgr {
public:
    using Params = std::span<const std::any>;
    using Action = std::function<void()>;
    using Answer = std::function<std::any(const std::any&)>;

    // Persistent handler; nothing happens if an equal handler is already registered under key.
    template <class O, HandlerMethod M>
    static void On(std::string_view key, O* object, M method) {
        if (auto handler = MakeMethodHandler(key, object, method)) AddPersistent(key, std::move(handler));
    }
    // Once handler; registering the same handler twice makes it run twice.
    template <class O, HandlerMethod M>
    static void Once(std::string_view key, O* object, M method) {
        if (auto handler = MakeMethodHandler(key, object, method)) AddOnce(key, std::move(handler));
    }
    // Removes the first equal persistent handler of key; once handlers are not touched.
    template <class O, HandlerMethod M>
    static void Off(std::string_view key, O* object, M method) {
        RemovePersistent(key, MethodId(object, method));
    }

    // Callables (lambdas, free functions) owned by `owner` and told apart by `tag`: equal when
    // owner and tag are equal. The owner is tracked like a bound object.
    template <class O, class F>
    static void On(std::string_view key, O* owner, std::string_view tag, F&& function) {
        if (auto handler = MakeTaggedHandler(key, owner, tag, std::forward<F>(function)))
            AddPersistent(key, std::move(handler));
    }
    template <class O, class F>
    static void Once(std::string_view key, O* owner, std::string_view tag, F&& function) {
        if (auto handler = MakeTaggedHandler(key, owner, tag, std::forward<F>(function)))
            AddOnce(key, std::move(handler));
    }
    template <class O>
    static void Off(std::string_view key, O* owner, std::string_view tag) {
        RemovePersistent(key, TaggedId(owner, tag));
    }

    // Drops the whole persistent list of key.
    static void Off(std::string_view key);
    // Makes `function` the answer handler of key unless key already has one.
    static void OnB(std::string_view key, Answer function);
    // Empties the persistent, once and answer tables (the main-thread queue stays). Ends an
    // emission that is running after its current handler returns.
    static void Clear();

    static void Emit(std::string_view key, Params params = {});
    static void Emit(std::string_view key, std::initializer_list<std::any> params) {
        Emit(key, Params(params.begin(), params.size()));
    }
    // Emit("UpdateMoney", 5, 7): each argument is wrapped in a std::any on the stack.
    template <EmitArgument... A>
    static void Emit(std::string_view key, A&&... args) {
        const std::array<std::any, sizeof...(A)> params{std::any(std::forward<A>(args))...};
        Emit(key, Params(params));
    }

    // Calls the answer handler of key with obj; none when key has no answer handler, the
    // answer is empty or cannot be read as a T.
    template <class T>
    static std::optional<T> EmitB(std::string_view key, const std::any& obj) {
        std::any answer = CallAnswer(key, obj);
        if (!answer.has_value()) return std::nullopt;
        std::optional<T> value = AnyConvert::To<T>(answer);
        if (!value) WarnAnswerType(key, answer.type(), typeid(T));
        return value;
    }

    // Main-thread queue. OnM(func) stores under "func" followed by a running number and
    // returns that key; the action then runs every frame until OffM.
    static std::string OnM(Action func);
    static void OnM(std::string_view key, Action func);
    // Runs once on the next EmitToMain, removing its own key first. Returns the key.
    static std::string OnceM(Action func);
    static void OffM(std::string_view key);
    static bool IsHaveM();
    // Runs every action present when the pass starts; actions added meanwhile wait a frame.
    static void EmitToMain();

    // Gives `context` its own event tables and main-thread queue (empty, keys from "func0").
    static void Install(engine::Context& context);

private:
    static constexpr int kMaxParams = 4;
    static constexpr std::size_t kMethodBytes = 32;

    struct HandlerId {
        const void* object = nullptr;
        const std::type_info* kind = &typeid(void);
        std::array<unsigned char, kMethodBytes> method{};
        std::string tag;
        bool operator==(const HandlerId& other) const {
            return object == other.object && *kind == *other.kind && method == other.method &&
                   tag == other.tag;
        }
    };

    struct Handler {
        HandlerId id;
        int paramCount = 0;
        // Set when the object is owned by a shared_ptr: the handler lives no longer than it.
        bool tracked = false;
        std::weak_ptr<const void> life;
        // False (with `error` filled) when an argument cannot be read as its parameter type.
        std::function<bool(Params, std::string& error)> invoke;
    };
    using HandlerPtr = std::shared_ptr<const Handler>;

    template <class... A>
    struct TypeList {};

    template <class M>
    struct MethodTraits;
    template <class R, class C, class... A>
    struct MethodTraits<R (C::*)(A...)> {
        using Class = C;
        using Args = TypeList<A...>;
    };
    template <class R, class C, class... A>
    struct MethodTraits<R (C::*)(A...) const> {
        using Class = const C;
        using Args = TypeList<A...>;
    };
    template <class R, class C, class... A>
    struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
    template <class R, class C, class... A>
    struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...) const> {};

    template <class F>
    struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
    template <class R, class... A>
    struct CallableTraits<R (*)(A...)> {
        using Args = TypeList<A...>;
    };
    template <class R, class... A>
    struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
    template <class R, class C, class... A>
    struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (*)(A...)> {};
    template <class R, class C, class... A>
    struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (*)(A...)> {};
    template <class R, class C, class... A>
    struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
    template <class R, class C, class... A>
    struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (*)(A...)> {};

    // One argument read for a parameter of type A. By-value and const-reference parameters
    // read the emitter's value in place when its type matches; others get their own copy.
    template <class A>
    struct ArgSlot {
        using D = std::remove_cvref_t<A>;
        static constexpr bool kBorrow =
            !std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>;
        const D* borrowed = nullptr;
        std::optional<D> owned;

        bool Load(const std::any& value, std::size_t index, std::string& error) {
            if constexpr (kBorrow) {
                if ((borrowed = std::any_cast<D>(&value))) return true;
            }
            owned = AnyConvert::To<D>(value);
            if (owned) return true;
            error = DescribeMismatch(index, value.type(), typeid(D));
            return false;
        }
        A Get() {
            if constexpr (kBorrow) {
                return borrowed ? *borrowed : *owned;
            } else {
                return static_cast<A>(*owned);
            }
        }
    };

    template <class List>
    struct Invoker;
    template <class... A>
    struct Invoker<TypeList<A...>> {
        static constexpr int kArity = static_cast<int>(sizeof...(A));

        template <class Fn>
        static bool Call(Params params, std::string& error, Fn& fn) {
            return CallWith(params, error, fn, std::index_sequence_for<A...>{});
        }

        template <class Fn, std::size_t... I>
        static bool CallWith(Params params, std::string& error, Fn& fn, std::index_sequence<I...>) {
            std::tuple<ArgSlot<A>...> slots;
            bool ok = true;
            ((ok = ok && std::get<I>(slots).Load(params[I], I, error)), ...);
            (void)params;
            if (!ok) return false;
            fn(std::get<I>(slots).Get()...);
            return true;
        }
    };

    template <class O>
    static void Track(Handler& handler, O* object) {
        if constexpr (requires { object->weak_from_this(); }) {
            std::weak_ptr<const void> life = object->weak_from_this();
            // An object not (yet) owned by a shared_ptr cannot be tracked; it is then the
            // caller's to unregister.
            const std::weak_ptr<const void> none;
            if (life.owner_before(none) || none.owner_before(life)) {
                handler.tracked = true;
                handler.life = std::move(life);
            }
        }
    }

    template <class O, class M>
    static HandlerId MethodId(O* object, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "member-function pointer larger than expected");
        using C = typename MethodTraits<M>::Class;
        HandlerId id;
        id.object = static_cast<const void*>(static_cast<C*>(object));
        id.kind = &typeid(M);
        std::memcpy(id.method.data(), &method, sizeof(M));
        return id;
    }

    template <class O>
    static HandlerId TaggedId(O* owner, std::string_view tag) {
        HandlerId id;
        id.object = static_cast<const void*>(owner);
        id.tag = tag;
        return id;
    }

    template <class O, class M>
    static HandlerPtr MakeMethodHandler(std::string_view key, O* object, M method) {
        using Traits = MethodTraits<M>;
        using C = typename Traits::Class;
        using Call = Invoker<typename Traits::Args>;
        static_assert(std::is_convertible_v<O*, C*>, "the object has no such member function");
        static_assert(Call::kArity <= kMaxParams, "event handlers take at most four parameters");
        if (!object || !method) {
            WarnNullHandler(key);
            return nullptr;
        }
        auto handler = std::make_shared<Handler>();
        handler->id = MethodId(object, method);
        handler->paramCount = Call::kArity;
        Track(*handler, object);
        handler->invoke = [object, method](Params params, std::string& error) {
            auto call = [object, method](auto&&... args) {
                std::invoke(method, object, std::forward<decltype(args)>(args)...);
            };
            return Call::Call(params, error, call);
        };
        return handler;
    }

    template <class O, class F>
    static HandlerPtr MakeTaggedHandler(std::string_view key, O* owner, std::string_view tag, F&& function) {
        using Fn = std::decay_t<F>;
        using Call = Invoker<typename CallableTraits<Fn>::Args>;
        static_assert(Call::kArity <= kMaxParams, "event handlers take at most four parameters");
        if (!owner) {
            WarnNullHandler(key);
            return nullptr;
        }
        auto handler = std::make_shared<Handler>();
        handler->id = TaggedId(owner, tag);
        handler->paramCount = Call::kArity;
        Track(*handler, owner);
        handler->invoke = [fn = Fn(std::forward<F>(function))](Params params, std::string& error) mutable {
            return Call::Call(params, error, fn);
        };
        return handler;
    }

    enum class CallResult { Called, Expired, Mismatch };
    struct Tables;
    static Tables& S();
    static CallResult Invoke(const Handler& handler, std::string_view key, Params params);

    static void AddPersistent(std::string_view key, HandlerPtr handler);
    static void AddOnce(std::string_view key, HandlerPtr handler);
    static void RemovePersistent(std::string_view key, const HandlerId& id);
    static std::any CallAnswer(std::string_view key, const std::any& obj);
    static std::string DescribeMismatch(std::size_t index, const std::type_info& given,
                                        const std::type_info& expected);
    static void WarnAnswerType(std::string_view key, const std::type_info& given,
                               const std::type_info& expected);
    static void WarnNullHandler(std::string_view key);
};
