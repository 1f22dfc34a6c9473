#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>

// Member names of an enumeration, for parsing and printing. An enumeration opts in with a
// specialisation next to its definition:
//
//   template <> struct EnumNames<PropID> {
//       static constexpr std::pair<PropID, std::string_view> entries[] = {
//           {PropID::Gold, "Gold"}, {PropID::WordHint, "WordHint"}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::entries[0].first } -> std::convertible_to<E>;
    { EnumNames<E>::entries[0].second } -> std::convertible_to<std::string_view>;
};
