/*
 * Turns numbers into text through stack buffers and escapes strings byte by byte for log lines;
 * both public escape functions share one helper and differ in the quote they pass.
 */
#include "engine/core/TextFormat.h"

#include <array>
#include <charconv>

#include "engine/core/Compat.h"

namespace sf {

std::string formatInt(std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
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

namespace {

std::string escaped(std::string_view text, std::size_t maxChars, char quote) {
  static constexpr char kHex[] = "0123456789abcdef";
  // The limit counts input bytes, so escapes can make the output longer than maxChars.
  const std::string_view kept = text.substr(0, maxChars);
  std::string out;
  out.reserve(kept.size() + 5);
  for (const char ch : kept) {
    // Unsigned, so that bytes from 0x80 up give valid table indexes: 0xe9 splits into 14 and 9 and
    // is written `\xe9`.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\\' || (quote != 0 && ch == quote)) {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += ch;
    }
  }
  if (kept.size() < text.size()) out += "...";
  return out;
}

}  // namespace

std::string escapeForLog(std::string_view text, std::size_t maxChars) { return escaped(text, maxChars, 0); }

std::string quoteForLog(std::string_view text, std::size_t maxChars) {
  return "'" + escaped(text, maxChars, '\'') + "'";
}

}  // namespace sf
