#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small map from text to value that keeps the file's member order, for the objects whose
// order the game shows or plays (a level's balls, a product's goods, a word's headings).
// Lookups are linear: these maps hold a handful of members.
template <class T>
class ContentMap {
public:
    using Entry = std::pair<std::string, T>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    ContentMap() = default;
    ContentMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries) Set(entry.first, entry.second);
    }

    // Nothing for an absent key.
    T* Find(std::string_view key) {
        for (auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    const T* Find(std::string_view key) const { return const_cast<ContentMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Replaces the value of a present key in place; a new key goes to the end.
    T& Set(std::string_view key, T value) {
        if (T* present = Find(key)) return *present = std::move(value);
        return entries_.emplace_back(std::string(key), std::move(value)).second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void reserve(std::size_t n) { entries_.reserve(n); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const ContentMap&, const ContentMap&) = default;

private:
    std::vector<Entry> entries_;
};
