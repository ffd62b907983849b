#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace sf {

/// What a save record holds; stored with the record, so a read of another type is detected.
enum class SaveKind : std::int32_t { Int = 1, Float = 2, Bool = 3, Vec3 = 4, Object = 5 };

/// Name of a kind for log lines ("int", "float", ...).
[[nodiscard]] const char* saveKindName(SaveKind kind);

/// One typed record as it is written: floats travel as their bit patterns so NaN and -0
/// come back exactly; an object record holds its path in `text` and its active flag in num[0].
struct SaveRecord {
  std::string key;
  SaveKind kind = SaveKind::Int;
  std::array<std::int64_t, 3> num{};
  std::string text;
};

}  // namespace sf
