/*
 * Animates the Label and UiElement of its own object from a single age: show() resets it,
 * frameStep() advances it and destroys the object when time is up, and apply() derives position,
 * size and opacity from it.
 */
#include "engine/ui/FloatingText.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"

namespace sf {

namespace {

constexpr float kPopSeconds = 0.15f;
constexpr float kFadeShare = 0.4f;  // of the life, at its end

}  // namespace

void FloatingText::show(std::string text, glm::vec4 color, glm::vec2 canvasPoint) {
  auto* label = object().get<Label>();
  if (!label) return;
  label->text = std::move(text);
  label->color = color;
  // Captured once, because apply() overwrites fontSize and a repeated show() could otherwise take
  // an enlarged size as the rest size.
  if (restSize_ <= 0.0f) restSize_ = label->fontSize;
  start_ = canvasPoint;
  age_ = 0.0f;
  apply();
}

void FloatingText::frameStep() {
  age_ += deltaTime();
  if (age_ >= seconds) {
    scene().destroy(object());
    return;
  }
  apply();
}

void FloatingText::apply() {
  auto* label = object().get<Label>();
  auto* element = object().get<UiElement>();
  if (!label || !element) return;
  const float t = std::clamp(age_ / seconds, 0.0f, 1.0f);
  // Fast at first: at t = 0.5 the text has already climbed 0.75 of `rise`.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  element->offset = start_ - glm::vec2(0.0f, rise * eased);
  const float popLeft = std::max(0.0f, 1.0f - age_ / kPopSeconds);
  label->fontSize = restSize_ * (1.0f + (pop - 1.0f) * popLeft);
  // Stays at 1 until t = 0.6, then falls linearly to 0.
  label->opacity = std::clamp((1.0f - t) / kFadeShare, 0.0f, 1.0f);
}

}  // namespace sf
