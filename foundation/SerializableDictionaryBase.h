#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A map that content files can hold. The content format has no maps, so the map is stored as
// two parallel arrays, m_keys and m_values, and rebuilt from them after loading.
//
// Entries enumerate in insertion order (a key that is set again keeps its place), so a map
// loaded from content and stored again writes its arrays back in the order they were read.
template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBase {
    template <class K>
    static constexpr bool kHashable = requires(const K& k) {
        std::hash<K>{}(k);
    };

public:
    using value_type = std::pair<const TKey, TValue>;
    using Entries = std::list<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    SerializableDictionaryBase() = default;
    // A copy of any map-like range of key-value pairs.
    template <class Map>
    requires(
        !std::is_base_of_v<SerializableDictionaryBase,
                           std::remove_cvref_t<Map>>) explicit SerializableDictionaryBase(const Map& dict) {
        CopyFrom(dict);
    }
    SerializableDictionaryBase(const SerializableDictionaryBase& other)
        : m_keys(other.m_keys), m_values(other.m_values), entries_(other.entries_) {
        RebuildIndex();
    }
    SerializableDictionaryBase& operator=(const SerializableDictionaryBase& other) {
        if (this != &other) {
            m_keys = other.m_keys;
            m_values = other.m_values;
            entries_ = other.entries_;
            RebuildIndex();
        }
        return *this;
    }
    // std::list and the index move without invalidating the index's iterators.
    SerializableDictionaryBase(SerializableDictionaryBase&&) noexcept = default;
    SerializableDictionaryBase& operator=(SerializableDictionaryBase&&) noexcept = default;
    virtual ~SerializableDictionaryBase() = default;

    // Empties the map, then copies every entry of dict (a later duplicate key overwrites).
    template <class Map>
    void CopyFrom(const Map& dict) {
        if constexpr (std::is_base_of_v<SerializableDictionaryBase, Map>) {
            if (static_cast<const void*>(&dict) == static_cast<const void*>(this)) return;
        }
        Clear();
        for (const auto& [key, value] : dict) Set(key, value);
    }

    std::size_t size() const { return entries_.size(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    void Clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool ContainsKey(const TKey& key) const { return index_.find(key) != index_.end(); }
    TValue* Find(const TKey& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    // Inserts a default value for a new key.
    TValue& operator[](const TKey& key) {
        if (TValue* found = Find(key)) return *found;
        return Insert(key, TValue{});
    }
    // Inserts or overwrites; an existing key keeps its place.
    void Set(const TKey& key, TValue value) {
        if (TValue* found = Find(key)) {
            *found = std::move(value);
        } else {
            Insert(key, std::move(value));
        }
    }
    // False (and nothing changes) when the key is present.
    bool Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) return false;
        Insert(key, std::move(value));
        return true;
    }
    bool Remove(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }

    // Before storing: one array element per entry, in enumeration order.
    void OnBeforeStore() {
        m_keys.emplace();
        m_values.emplace();
        FillArrays(*m_keys, *m_values);
    }
    // After loading: rebuilds the map when both arrays exist with the same length and drops
    // them; otherwise (a damaged file) the map is left as it was.
    void OnAfterLoad() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        Clear();
        for (std::size_t i = 0; i < m_keys->size(); ++i) Set((*m_keys)[i], GetValue(*m_values, i));
        m_keys.reset();
        m_values.reset();
    }

    // The arrays as they would be stored, without touching m_keys / m_values.
    void FillArrays(std::vector<TKey>& keys, std::vector<TValueStorage>& values) const {
        keys.clear();
        values.clear();
        keys.reserve(entries_.size());
        values.resize(entries_.size());
        std::size_t i = 0;
        for (const auto& [key, value] : entries_) {
            keys.push_back(key);
            SetValue(values, i++, value);
        }
    }

    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;

protected:
    virtual void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) const = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) const = 0;

private:
    using Index =
        std::conditional_t<kHashable<TKey>, std::unordered_map<TKey, iterator>, std::map<TKey, iterator>>;

    TValue& Insert(const TKey& key, TValue value) {
        auto it = entries_.emplace(entries_.end(), key, std::move(value));
        index_.emplace(key, it);
        return it->second;
    }
    void RebuildIndex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    Entries entries_;
    Index index_;
};

// Stored as {"m_keys": [...], "m_values": [...]}.
template <class TKey, class TValue, class TValueStorage>
void to_json(nlohmann::json& j, const SerializableDictionaryBase<TKey, TValue, TValueStorage>& dict) {
    std::vector<TKey> keys;
    std::vector<TValueStorage> values;
    dict.FillArrays(keys, values);
    j = nlohmann::json{{"m_keys", std::move(keys)}, {"m_values", std::move(values)}};
}

// A missing or null array leaves the map as it was, like arrays of different lengths.
template <class TKey, class TValue, class TValueStorage>
void from_json(const nlohmann::json& j, SerializableDictionaryBase<TKey, TValue, TValueStorage>& dict) {
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(
            302, "a dictionary is stored as an object with m_keys and m_values", &j);
    }
    dict.m_keys.reset();
    dict.m_values.reset();
    if (auto it = j.find("m_keys"); it != j.end() && !it->is_null())
        dict.m_keys = it->template get<std::vector<TKey>>();
    if (auto it = j.find("m_values"); it != j.end() && !it->is_null())
        dict.m_values = it->template get<std::vector<TValueStorage>>();
    dict.OnAfterLoad();
}

// Detects the dictionaries and every class derived from them.
template <class TKey, class TValue, class TValueStorage>
std::true_type SerializableDictionaryProbe(const SerializableDictionaryBase<TKey, TValue, TValueStorage>*);
std::false_type SerializableDictionaryProbe(const void*);
template <class T>
inline constexpr bool kIsSerializableDictionary =
    decltype(SerializableDictionaryProbe(std::declval<const T*>()))::value;

// A dictionary can be iterated, so the JSON library would take it for an array of pairs; this
// makes it use the two-array form above instead, for derived dictionary classes too.
namespace nlohmann {
template <class T>
struct adl_serializer<T, std::enable_if_t<kIsSerializableDictionary<T>>> {
    static void to_json(json& j, const T& dict) { ::to_json(j, dict); }
    static void from_json(const json& j, T& dict) { ::from_json(j, dict); }
};
}  // namespace nlohmann
