#pragma once

#include <optional>
#include <utility>

#include "config/ContentError.h"

// The decoded value of a content file, or the first error that stopped its decoding.
template <class T>
class ContentResult {
public:
    ContentResult(T value) : value_(std::move(value)) {}
    ContentResult(ContentError error) : error_(std::move(error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() & { return *value_; }
    const T& Value() const& { return *value_; }
    T&& Value() && { return std::move(*value_); }

    // Only when not Ok().
    const ContentError& Error() const { return error_; }

private:
    std::optional<T> value_;
    ContentError error_;
};
