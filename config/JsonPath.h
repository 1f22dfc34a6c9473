#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A position inside a JSON document, written as a JSON pointer ("/12/details/CAT/0/size").
//
// Each step refers to its parent on the stack, so walking a large file costs nothing until an
// error needs the text. A child must not outlive the path it was made from (steps from a
// temporary do not compile); keys are views into the document being read.
class JsonPath {
public:
    JsonPath() = default;

    JsonPath Key(std::string_view key) const& { return JsonPath(this, key, 0, Step::Key); }
    JsonPath Index(std::size_t index) const& { return JsonPath(this, {}, index, Step::Index); }
    // A step from a temporary would point at it after it is gone: name the parent first.
    JsonPath Key(std::string_view key) const&& = delete;
    JsonPath Index(std::size_t index) const&& = delete;

    bool IsRoot() const { return step_ == Step::Root; }
    // The pointer text; empty for the whole document.
    std::string ToString() const;

    // A member name with "~" and "/" escaped as a pointer requires.
    static std::string Escape(std::string_view key);

private:
    enum class Step { Root, Key, Index };

    JsonPath(const JsonPath* parent, std::string_view key, std::size_t index, Step step)
        : parent_(parent), key_(key), index_(index), step_(step) {}

    void Append(std::string& out) const;

    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    Step step_ = Step::Root;
};
