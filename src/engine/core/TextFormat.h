#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sf {

/// Plain decimal text of an integer: no grouping, no leading zeros, '-' for negatives.
[[nodiscard]] std::string formatInt(std::int64_t value);
/// A float in the general format with at most seven significant digits (`%.7g` in the "C"
/// locale, never the process locale): 0.6 gives "0.6", 3.0000002 gives "3", 1e+07 stays short.
[[nodiscard]] std::string formatFloat(float value);
/// Outside text (a stored key, a replay token) made safe for one log or error line: control
/// characters, backslashes and bytes above 0x7e written as `\n`, `\t`, `\\` or `\xNN`; text
/// longer than `maxBytes` cut there and ended with "... (N bytes)". Plain short text is unchanged.
[[nodiscard]] std::string logSafe(std::string_view text, std::size_t maxBytes = 40);
/// `logSafe(text, maxBytes)` between single quotes.
[[nodiscard]] std::string quoteForLog(std::string_view text, std::size_t maxBytes = 40);

}  // namespace sf
