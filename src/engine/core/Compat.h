#pragma once
// Bridges between the standard libraries the game builds with: GNU libstdc++ (desktop) and
// LLVM libc++ 13 (web), which lacks some C++20 and C++17 parts. Code includes this header
// instead of testing library versions itself.
#include <charconv>
#include <cstdio>
#include <system_error>

namespace sf::compat {

/// `std::to_chars(first, last, value, std::chars_format::general, precision)`: the "C" locale's
/// `%.*g`, whatever the process locale says.
inline std::to_chars_result toCharsGeneral(char* first, char* last, float value, int precision) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // libc++ 13 has no floating-point to_chars: print, then undo a locale's decimal comma.
  const int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", precision, static_cast<double>(value));
  if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
  for (char* p = first; p != first + n; ++p) {
    if (*p == ',') *p = '.';
  }
  return {first + n, std::errc{}};
#else
  return std::to_chars(first, last, value, std::chars_format::general, precision);
#endif
}

}  // namespace sf::compat
