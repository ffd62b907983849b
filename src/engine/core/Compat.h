#pragma once
// Bridges between the standard libraries the game builds with: GNU libstdc++ (desktop) and
// LLVM libc++ 13 (web), which lacks some C++20 and C++17 parts. Code includes this header
// instead of testing library versions itself.
#include <bit>
#include <charconv>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// libc++ 13 keeps the coroutine types in std::experimental, where clang 14 also looks for the
// traits; the names the code uses are made visible in std.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace sf::compat {

/// `std::to_chars(first, last, value, std::chars_format::general, precision)`: the "C" locale's
/// `%.*g`, whatever the process locale says.
inline std::to_chars_result toCharsGeneral(char* first, char* last, float value, int precision) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // libc++ 13 has no floating-point to_chars: print, then undo a locale's decimal comma.
  const int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", precision,
                              static_cast<double>(value));
  if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
  for (char* p = first; p != first + n; ++p) {
    if (*p == ',') *p = '.';
  }
  return {first + n, std::errc{}};
#else
  return std::to_chars(first, last, value, std::chars_format::general, precision);
#endif
}

/// `std::to_chars(first, last, value, std::chars_format::fixed, precision)`: the "C" locale's `%.*f`.
inline std::to_chars_result toCharsFixed(char* first, char* last, double value, int precision) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  const int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", precision, value);
  if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
  for (char* p = first; p != first + n; ++p) {
    if (*p == ',') *p = '.';
  }
  return {first + n, std::errc{}};
#else
  return std::to_chars(first, last, value, std::chars_format::fixed, precision);
#endif
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value);

/// `std::to_chars(first, last, value)`: the shortest text that reads back as the same float.
inline std::to_chars_result toCharsShortest(char* first, char* last, float value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  for (int precision = 1; precision <= 9; ++precision) {
    const std::to_chars_result r = toCharsGeneral(first, last, value, precision);
    if (r.ec != std::errc{}) return r;
    float back = 0.0f;
    if (fromChars(first, r.ptr, back).ec == std::errc{} && (back == value || value != value)) return r;
  }
  return toCharsGeneral(first, last, value, 9);
#else
  return std::to_chars(first, last, value);
#endif
}

/// `std::from_chars(first, last, value)` for integers and floats alike (plain decimal or
/// scientific, the "C" locale's point).
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  if constexpr (std::is_floating_point_v<T>) {
    // libc++ 13 has no floating-point from_chars. Like it: no leading space or '+', no hex.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') {
      return {first, std::errc::invalid_argument};
    }
    std::istringstream in(std::string(first, last));
    in.imbue(std::locale::classic());
    T parsed{};
    in >> std::noskipws >> parsed;
    if (in.fail()) return {first, std::errc::invalid_argument};
    const auto used = in.eof() ? static_cast<std::ptrdiff_t>(last - first) : static_cast<std::ptrdiff_t>(in.tellg());
    value = parsed;
    return {first + used, std::errc{}};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace sf::compat
