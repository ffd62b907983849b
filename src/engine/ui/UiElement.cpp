/*
 * Computes an element's canvas rectangle from its anchors, pivot, offset and size, and keeps the
 * element registered with the scene's UiSystem between created() and removed(). rect() recurses up
 * through the ancestor elements to the canvas and applies rectIn() at each level on the way back.
 * Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/ui/UiElement.h"

#include <glm/common.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UiSystem.h"

namespace sf {

UiElement::UiElement(glm::vec2 anchor, glm::vec2 elementSize, glm::vec2 elementPivot, glm::vec2 elementOffset)
    : anchorMin(anchor), anchorMax(anchor), pivot(elementPivot), offset(elementOffset), size(elementSize) {}

void UiElement::stretchToParent(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  offset = {0.0f, 0.0f};
  size = {-2.0f * inset, -2.0f * inset};
}

UiRect UiElement::rectIn(const UiRect& parent) const {
  const glm::vec2 span = (anchorMax - anchorMin) * parent.size;
  // Stretched over a 200 wide parent with inset 10, size is -20 and extent 180; the pivot point is
  // at 100, so the left edge lands at 100 - 90 = 10. An inset larger than the span gives zero
  // extent, not a negative one.
  const glm::vec2 extent = glm::max(span + size, glm::vec2(0.0f));
  const glm::vec2 pivotPoint = parent.min + anchorMin * parent.size + span * pivot + offset;
  return {pivotPoint - pivot * extent, extent};
}

UiRect UiElement::rect() const {
  const UiElement* parent = parentElement();
  return rectIn(parent ? parent->rect() : CanvasMapping::canvasRect());
}

UiElement* UiElement::parentElement() const {
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    if (auto* e = o->get<UiElement>()) return e;
  }
  return nullptr;
}

void UiElement::created() { scene().system<UiSystem>().add(*this); }

void UiElement::removed() {
  if (auto* ui = scene().findSystem<UiSystem>()) ui->remove(*this);
}

}  // namespace sf
