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

std::string logSafe(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string_view shown = text.substr(0, maxBytes);
  std::string out;
  out.reserve(shown.size() + 16);
  for (const char ch : shown) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c > 0x7e) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += ch;
    }
  }
  if (shown.size() < text.size()) out += "... (" + formatInt(static_cast<std::int64_t>(text.size())) + " bytes)";
  return out;
}

std::string quoteForLog(std::string_view text, std::size_t maxBytes) { return "'" + logSafe(text, maxBytes) + "'"; }

}  // namespace sf
