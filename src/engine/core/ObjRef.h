#pragma once
#include <cstdint>
#include <limits>

namespace sf {

/// Handle to a scene object: scene, slot and generation. A removed object's handle resolves
/// to nothing (`Scene::resolve` returns nullptr), so late requests are harmless; so does a
/// handle kept from an earlier scene, a reload of the same scene included.
struct ObjRef {
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t slot = kNone;
  std::uint32_t generation = 0;
  std::uint64_t scene = 0;  // the scene's id: unique for the process's life, never 0

  /// True for a handle that was ever bound; it may still resolve to nothing.
  [[nodiscard]] bool bound() const { return slot != kNone; }
  friend bool operator==(const ObjRef&, const ObjRef&) = default;
};

}  // namespace sf
