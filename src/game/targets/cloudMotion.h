#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "game/targets/SceneryDrift.h"

namespace game {

/// Drifting scenery whose position is kept under the decimal text of `cloudvar`.
class cloudMotion final : public SceneryDrift {
 public:
  glm::vec3 posEnd{0.0f};
  std::int32_t cloudvar = 0;

 protected:
  glm::vec3& savedPosition() override;
  [[nodiscard]] std::int32_t number() const override;
};

}  // namespace game
