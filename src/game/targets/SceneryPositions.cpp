/*
 * Collects positions during a scene's unload and commits them on destruction, so the store must
 * outlive this system.
 */
#include "game/targets/SceneryPositions.h"

#include "platform/common/SaveStore.h"

namespace game {

SceneryPositions::~SceneryPositions() {
  if (store_ != nullptr) static_cast<void>(store_->commit(batch_));
}

void SceneryPositions::add(sf::SaveStore& store, std::string_view key, glm::vec3 position) {
  store_ = &store;
  batch_.save(key, position);
}

}  // namespace game
