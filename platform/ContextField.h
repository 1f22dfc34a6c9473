#pragma once

#include <ostream>
#include <type_traits>
#include <utility>

#include "engine/core/Context.h"

// The name of what used to be a process-wide static field, now a field of an object that the
// current context owns: `Wordnik::lastWord` reads and writes the dictionary state of the
// context alive now. Code written against the field's name keeps its syntax (reads,
// assignments, `->`, `*`, the usual member calls of an optional, a handle or a container),
// while each context has its own value and a fresh context starts from the owner's defaults.
template <auto Member>
class ContextField;

template <class Owner, class T, T Owner::*Member>
class ContextField<Member> {
public:
    T& Value() const { return engine::Context::Current().template Get<Owner>().*Member; }
    operator T&() const { return Value(); }
    template <class U>
    const ContextField& operator=(U&& value) const {
        Value() = std::forward<U>(value);
        return *this;
    }

    // `field->member` reaches through an optional or a handle to what it holds.
    T& operator->() const { return Value(); }
    decltype(auto) operator*() const requires requires(T& t) { *t; }
    { return *Value(); }
    explicit operator bool() const
        requires(!std::is_same_v<T, bool> && requires(T & t) { static_cast<bool>(t); }) {
        return static_cast<bool>(Value());
    }

    decltype(auto) Get() const requires requires(T& t) { t.Get(); }
    { return Value().Get(); }
    bool has_value() const requires requires(T& t) { t.has_value(); }
    { return Value().has_value(); }
    auto size() const requires requires(T& t) { t.size(); }
    { return Value().size(); }
    auto begin() const requires requires(T& t) { t.begin(); }
    { return Value().begin(); }
    auto end() const requires requires(T& t) { t.end(); }
    { return Value().end(); }

    template <class U>
    friend bool operator==(const ContextField& field,
                           const U& other) requires(!std::is_same_v<U, ContextField> &&
                                                    requires(const T& t, const U& u) { t == u; }) {
        return field.Value() == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const ContextField& field) requires
        requires(const T& t) {
        out << t;
    }
    { return out << field.Value(); }
};
