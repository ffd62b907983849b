#include "engine/core/TextFormat.h"

#include <array>
#include <charconv>

#include "engine/core/Compat.h"

namespace sf {

std::string formatInt(std::int64_t value) {
  std::array<char, 24> buf{};
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return {buf.data(), result.ptr};
}

std::string formatFloat(float value) {
  std::array<char, 32> buf{};
  const auto result = compat::toCharsGeneral(buf.data(), buf.data() + buf.size(), value, 7);
  if (result.ec != std::errc{}) return "?";
  return {buf.data(), result.ptr};
}

}  // namespace sf
