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

/// Text from outside (a replay, a record, the command line) made safe for one log or error
/// line: at most `maxChars` bytes of it, then "..."; backslash, control bytes and every byte
/// from 0x7f up written as `\\`, `\n`, `\xHH`, so no terminal escape and no line break gets through.
[[nodiscard]] std::string escapeForLog(std::string_view text, std::size_t maxChars = 40);
/// `escapeForLog` between single quotes (a quote inside as `\'`).
[[nodiscard]] std::string quoteForLog(std::string_view text, std::size_t maxChars = 40);

}  // namespace sf
