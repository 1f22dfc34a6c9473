#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/Helper.h"
#include "foundation/ObjectContainer.h"

// Recycles objects that are expensive to make (map items). Get hands out the first free
// object in creation order or makes a new one; Release gives it back. Objects are never
// destroyed by the pool: T is normally a handle (pointer, shared_ptr).
template <class T>
class ObjectPool {
    template <class U>
    static constexpr bool kHashable = requires(const U& u) {
        std::hash<U>{}(u);
    };

public:
    using Container = ObjectContainer<T>;
    // Keyed by the object itself; points into unUseList, whose elements never move.
    using UserDict =
        std::conditional_t<kHashable<T>, std::unordered_map<T, Container*>, std::map<T, Container*>>;

    ObjectPool(std::function<T()> createFunc, int size) : createFunc(std::move(createFunc)) {
        for (int i = 0; i < size; ++i) CreateContainer();
    }

    T Get() {
        Container* container = nullptr;
        // A linear scan: pools hold a screenful of items at most.
        for (auto& candidate : unUseList) {
            if (!candidate.Used) {
                container = &candidate;
                break;
            }
        }
        if (!container) container = &CreateContainer();
        container->Consume();
        userDict[container->Item] = container;
        return container->Item;
    }

    // With isExt the record stays in userDict: a caller walking userDict to release every
    // object passes true and empties userDict itself afterwards.
    void Release(const T& item, bool isExt = false) {
        auto it = userDict.find(item);
        if (it == userDict.end()) {
            engine::Log::Warning("This object pool does not contain the item provided: " + Describe(item));
            return;
        }
        it->second->Release();
        if (!isExt) userDict.erase(it);
    }

    // Forgets every container and record; the objects themselves are left alone.
    void Clear() {
        userDict.clear();
        unUseList.clear();
    }

    int Count() const { return static_cast<int>(unUseList.size()); }
    int CountUsed() const {
        int used = 0;
        for (const auto& container : unUseList) used += container.Used ? 1 : 0;
        return used;
    }

    UserDict userDict;
    // Every container made, in creation order, used or not (a deque keeps them in place).
    std::deque<Container> unUseList;
    std::function<T()> createFunc;

private:
    Container& CreateContainer() { return unUseList.emplace_back(createFunc ? createFunc() : T{}); }

    static std::string Describe(const T& item) {
        if constexpr (std::is_pointer_v<T>) {
            std::ostringstream out;
            out << static_cast<const void*>(item);
            return out.str();
        } else if constexpr (requires { item.get(); }) {
            std::ostringstream out;
            out << static_cast<const void*>(item.get());
            return out.str();
        } else if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(item);
        } else if constexpr (requires(std::ostream & out) { out << item; }) {
            std::ostringstream out;
            out << item;
            return out.str();
        } else {
            return Helper::TypeName<T>();
        }
    }
};
