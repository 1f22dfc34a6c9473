#pragma once

#include <utility>

// One pooled object and whether the pool has handed it out.
template <class T>
class ObjectContainer {
public:
    ObjectContainer() = default;
    explicit ObjectContainer(T item) : Item(std::move(item)) {}

    void Consume() { Used = true; }
    void Release() { Used = false; }

    T Item{};
    bool Used = false;
};
