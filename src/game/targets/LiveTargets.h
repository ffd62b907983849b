#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/core/SceneSystem.h"

namespace sf {
class SceneObject;
}

namespace game {

/// What a target is to the player who shoots it.
enum class TargetKind : std::uint8_t { None, Fruit, Extra, Bomb, Breakable };

/// The kind by tag and components: an "extras" tag first, then a bomb, a fruit, glass or ice.
[[nodiscard]] TargetKind targetKind(const sf::SceneObject& obj);

/// The copies the spawners made in this scene, in the order they were made, with their kinds:
/// who needs the targets on the field reads them here instead of walking every object.
class LiveTargets final : public sf::SceneSystem {
 public:
  struct Entry {
    sf::ObjRef ref;
    TargetKind kind;
  };

  explicit LiveTargets(sf::Scene& scene) : SceneSystem(scene) {}

  /// Called by a spawner for each copy it makes, once the copy is built.
  void add(const sf::SceneObject& copy);
  /// The copies not removed yet, oldest first; removed ones are dropped on the way.
  [[nodiscard]] const std::vector<Entry>& live();

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
