/*
 * Classifies spawned copies once, at registration, and keeps handles to them instead of pointers.
 * Handles whose object is gone are purged only when the list is read.
 */
#include "game/targets/LiveTargets.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"

namespace game {

TargetKind targetKind(const sf::SceneObject& obj) {
  // The tag wins over components: an "extras" object that also has `explosion` is an Extra, not a
  // Fruit.
  if (obj.tag() == "extras") return TargetKind::Extra;
  if (obj.get<bombblast>()) return TargetKind::Bomb;
  if (obj.get<explosion>()) return TargetKind::Fruit;
  if (obj.get<brok_glash>()) return TargetKind::Breakable;
  return TargetKind::None;
}

void LiveTargets::add(const sf::SceneObject& copy) { entries_.push_back({copy.ref(), targetKind(copy)}); }

const std::vector<LiveTargets::Entry>& LiveTargets::live() {
  std::erase_if(entries_, [this](const Entry& e) { return scene().resolve(e.ref) == nullptr; });
  return entries_;
}

}  // namespace game
