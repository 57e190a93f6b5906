#pragma once
/// \file
/// The number behind a scoped enumerator, for the few places that need it: array subscripts
/// and the numbers the settings and workspace files store.

#include <cstddef>
#include <type_traits>

namespace tavrinel {

/// The enumerator's value in its underlying type.
template <class E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> Underlying(E e) noexcept {
    return static_cast<std::underlying_type_t<E>>(e);
}

/// The enumerator as an array subscript.
template <class E>
requires std::is_enum_v<E>
constexpr std::size_t Index(E e) noexcept {
    return static_cast<std::size_t>(e);
}

} // namespace tavrinel
