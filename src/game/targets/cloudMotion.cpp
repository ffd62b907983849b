/*
 * Supplies `SceneryDrift` with this class's position field and save number.
 */
#include "game/targets/cloudMotion.h"

namespace game {

glm::vec3& cloudMotion::savedPosition() { return posEnd; }

std::int32_t cloudMotion::number() const { return cloudvar; }

}  // namespace game
