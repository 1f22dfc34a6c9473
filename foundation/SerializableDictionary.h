#pragma once

#include <cstddef>
#include <vector>

#include "foundation/SerializableDictionaryBase.h"
#include "foundation/SerializableDictionaryStorage.h"

// The stored dictionary. With two arguments the values are stored as they are; with a third,
// each value is stored wrapped in a TValueStorage record (normally Storage<TValue>, or a
// class derived from it) whose field `data` holds the value, for value types such as lists
// that the content format cannot hold as array elements directly.
template <class TKey, class TValue, class TValueStorage = void>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
    using Base = SerializableDictionaryBase<TKey, TValue, TValueStorage>;

public:
    template <class T>
    using Storage = SerializableDictionaryStorage<T>;

    using Base::Base;

protected:
    void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) const override {
        storage[i] = TValueStorage{};
        storage[i].data = value;
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const override {
        return storage[i].data;
    }
};

template <class TKey, class TValue>
class SerializableDictionary<TKey, TValue, void> : public SerializableDictionaryBase<TKey, TValue, TValue> {
    using Base = SerializableDictionaryBase<TKey, TValue, TValue>;

public:
    template <class T>
    using Storage = SerializableDictionaryStorage<T>;

    using Base::Base;

protected:
    void SetValue(std::vector<TValue>& storage, std::size_t i, const TValue& value) const override {
        storage[i] = value;
    }
    TValue GetValue(const std::vector<TValue>& storage, std::size_t i) const override { return storage[i]; }
};
