/*
 * Supplies `SceneryDrift` with this class's position field and save number.
 */
#include "game/targets/birdmotion.h"

namespace game {

glm::vec3& birdmotion::savedPosition() { return posEndB; }

std::int32_t birdmotion::number() const { return birdvar; }

}  // namespace game
