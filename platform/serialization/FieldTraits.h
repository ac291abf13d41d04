#pragma once
// What a record's field type is made of, for code that walks field lists (the JSON utility and
// the save file's binary form).

#include <optional>
#include <type_traits>
#include <vector>

namespace FieldTraits {

template <typename>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <typename>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

} // namespace FieldTraits
