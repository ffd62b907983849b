#pragma once
#include <cstdint>
#include <string>

namespace sf {

/// Plain decimal text of an integer: no grouping, no leading zeros, '-' for negatives.
[[nodiscard]] std::string formatInt(std::int64_t value);
/// A float in the general format with at most seven significant digits (`%.7g` in the "C"
/// locale, never the process locale): 0.6 gives "0.6", 3.0000002 gives "3", 1e+07 stays short.
[[nodiscard]] std::string formatFloat(float value);

}  // namespace sf
