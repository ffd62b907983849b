/*
 * Displaces the element's offset each frame from a saved rest position while a shake is active.
 */
#include "engine/ui/UiShake.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiElement.h"

namespace sf {

void UiShake::shake(float amplitude, float seconds) {
  auto* element = object().get<UiElement>();
  if (!element) return;
  // A shake restarted midway keeps the first rest position; reading the offset again would take a
  // displaced one as rest.
  if (!shake_.active()) rest_ = element->offset;
  shake_.start(amplitude, seconds);
}

void UiShake::frameStep() {
  if (!shake_.active()) return;
  const glm::vec2 offset = shake_.step(deltaTime());
  // Mostly sideways, as a head shakes "no".
  if (auto* element = object().get<UiElement>()) element->offset = rest_ + glm::vec2(offset.x, offset.y * 0.25f);
}

}  // namespace sf
