#pragma once

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Reads a value of type T out of a std::any that an event emitter filled. The exact type is
// always accepted; beyond that only conversions that keep the value are made (between the
// arithmetic types, an integer into an enumeration, texts between their forms, T* into
// const T*). Anything else answers none, so a mismatch is reported instead of being
// reinterpreted.
class AnyConvert {
public:
    template <class T>
    static std::optional<T> To(const std::any& value) {
        static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "convert into a plain value type");
        if (const T* exact = std::any_cast<T>(&value)) return *exact;
        if constexpr (std::is_arithmetic_v<T>) {
            return FromArithmetic<T>(value);
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if (auto raw = FromArithmetic<U>(value)) return static_cast<T>(*raw);
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (auto* p = std::any_cast<const char*>(&value)) return *p ? std::string(*p) : std::string();
            if (auto* p = std::any_cast<char*>(&value)) return *p ? std::string(*p) : std::string();
            if (auto* p = std::any_cast<std::string_view>(&value)) return std::string(*p);
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            if (auto* p = std::any_cast<std::string>(&value)) return std::string_view(*p);
            if (auto* p = std::any_cast<const char*>(&value))
                return *p ? std::string_view(*p) : std::string_view();
            return std::nullopt;
        } else if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_pointer_t<T>;
            if (value.type() == typeid(std::nullptr_t)) return T{nullptr};
            if constexpr (std::is_const_v<Pointee>) {
                if (auto* p = std::any_cast<std::remove_const_t<Pointee>*>(&value)) return *p;
            }
            return std::nullopt;
        } else {
            return std::nullopt;
        }
    }

private:
    // Tries every arithmetic type an emitter is likely to pass.
    template <class T>
    static std::optional<T> FromArithmetic(const std::any& value) {
        std::optional<T> out;
        (void)(TryArithmetic<T, bool>(value, out) || TryArithmetic<T, int>(value, out) ||
               TryArithmetic<T, unsigned>(value, out) || TryArithmetic<T, long>(value, out) ||
               TryArithmetic<T, unsigned long>(value, out) || TryArithmetic<T, long long>(value, out) ||
               TryArithmetic<T, unsigned long long>(value, out) || TryArithmetic<T, short>(value, out) ||
               TryArithmetic<T, unsigned short>(value, out) || TryArithmetic<T, char>(value, out) ||
               TryArithmetic<T, signed char>(value, out) || TryArithmetic<T, unsigned char>(value, out) ||
               TryArithmetic<T, float>(value, out) || TryArithmetic<T, double>(value, out) ||
               TryArithmetic<T, long double>(value, out));
        return out;
    }

    // True when `value` holds an S; `out` is then set if the S fits a T without loss of kind.
    template <class T, class S>
    static bool TryArithmetic(const std::any& value, std::optional<T>& out) {
        const S* source = std::any_cast<S>(&value);
        if (!source) return false;
        out = Narrow<T>(*source);
        return true;
    }

    template <class T, class S>
    static std::optional<T> Narrow(S s) {
        if constexpr (std::is_same_v<T, bool>) {
            // Only whole numbers say yes or no; a fraction is not a flag.
            if constexpr (std::is_integral_v<S>) return s != 0;
            return std::nullopt;
        } else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_floating_point_v<S> && sizeof(S) > sizeof(T)) {
                if (std::isfinite(s) && std::fabs(s) > static_cast<S>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            }
            return static_cast<T>(s);
        } else if constexpr (std::is_same_v<S, bool>) {
            return static_cast<T>(s ? 1 : 0);
        } else if constexpr (std::is_integral_v<S>) {
            if (!IntegerInRange<T>(s)) return std::nullopt;
            return static_cast<T>(s);
        } else {
            // Floating point into an integer: only finite whole values inside the range, since
            // anything else would be undefined or silently truncated.
            if (!std::isfinite(s) || std::trunc(s) != s) return std::nullopt;
            const S limit = std::ldexp(S(1), std::numeric_limits<T>::digits);
            const S low = std::is_signed_v<T> ? -limit : S(0);
            if (s < low || s >= limit) return std::nullopt;
            return static_cast<T>(s);
        }
    }

    // Works for every integer type, the character types included.
    template <class T, class S>
    static bool IntegerInRange(S s) {
        constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<T>::max());
        if constexpr (std::is_signed_v<S>) {
            const long long v = s;
            if constexpr (std::is_signed_v<T>) {
                return v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                       v <= static_cast<long long>(std::numeric_limits<T>::max());
            } else {
                return v >= 0 && static_cast<unsigned long long>(v) <= max;
            }
        } else {
            return static_cast<unsigned long long>(s) <= max;
        }
    }
};
