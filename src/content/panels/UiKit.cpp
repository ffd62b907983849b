/*
 * Holds the building blocks of the panels. element() and fill() create an object with its layout,
 * shape() and text() add visuals to an existing object, and card(), label(), button() and coin()
 * combine these. Positions are centres measured in the parent's own space, so children of a card
 * use card coordinates.
 */
#include "content/panels/UiKit.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"

namespace content::uikit {

sf::SceneObject& element(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center,
                         glm::vec2 size) {
  auto& obj = scene.create(std::move(name), parent);
  obj.add<sf::UiElement>(glm::vec2(0.0f), size, glm::vec2(0.5f), center);
  return obj;
}

// Takes its size from the parent, so it needs no numbers; with a null parent it becomes a root.
sf::SceneObject& fill(sf::Scene& scene, std::string name, sf::SceneObject* parent) {
  auto& obj = scene.create(std::move(name), parent);
  obj.add<sf::UiElement>().stretchToParent();
  return obj;
}

// An inactive root can still be filled with children afterwards, which is how the hidden panels
// are built.
sf::SceneObject& panelRoot(sf::Scene& scene, std::string name, bool active) {
  auto& root = fill(scene, std::move(name), nullptr);
  if (!active) root.deactivate();
  return root;
}

// Call it before adding the panel's other content, so that it lies beneath. It receives the
// pointer so that presses beside the controls stop here and do not reach what is behind the panel.
sf::SceneObject& backdrop(sf::Scene& scene, sf::SceneObject& panel, float alpha) {
  auto& dim = fill(scene, panel.name() + " backdrop", &panel);
  dim.get<sf::UiElement>()->receivesPointer = true;
  shape(dim, palette::kTextDark, 0.0f, alpha);
  return dim;
}

sf::SceneObject& card(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size,
                      glm::vec3 color, float radius) {
  auto& obj = element(scene, std::move(name), parent, center, size);
  auto& img = shape(obj, color, radius);
  img.shadow = true;
  img.shadowOffset = {0.0f, 12.0f};
  img.shadowColor = {0.0f, 0.0f, 0.0f, 0.28f};
  return obj;
}

// Adds an image to the object and returns it, so callers can set a shadow on it. A radius of half
// the shorter side gives a pill or a circle.
sf::Image& shape(sf::SceneObject& obj, glm::vec3 color, float radius, float alpha) {
  return obj.add<sf::Image>(glm::vec4(color, alpha), radius);
}

// Dark ink is plain text; the two others are white with an effect that grows with the font. Size
// 72 gives an outline of 6 for OnField or a shadow of 4 for OnColor.
sf::Label& text(sf::SceneObject& obj, std::string value, float size, Ink ink) {
  auto& l = obj.add<sf::Label>(std::move(value), size, opaque(ink == Ink::Dark ? palette::kTextDark : kWhite));
  if (ink == Ink::OnField) {
    l.effect = sf::Label::Effect::Outline;
    l.effectColor = opaque(palette::kTextDark);
    l.effectSize = size / 12.0f;
  } else if (ink == Ink::OnColor) {
    l.effect = sf::Label::Effect::Shadow;
    l.effectColor = {0.0f, 0.0f, 0.0f, 0.35f};
    l.effectSize = size / 18.0f;
  }
  return l;
}

sf::Label& label(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size,
                 std::string value, float fontSize, Ink ink) {
  return text(element(scene, std::move(name), parent, center, size), std::move(value), fontSize, ink);
}

// The image, the caption and the button component share one object, so callers reach the caption
// through object(). Secondary is the muted look and takes dark ink; the coloured looks take white.
// No click handler is set.
sf::Button& button(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size,
                   std::string caption, float fontSize, Look look) {
  auto& obj = element(scene, std::move(name), parent, center, size);
  const glm::vec3 color = look == Look::Primary ? palette::kAccent : look == Look::Good ? kGood : kMuted;
  auto& img = shape(obj, color, kRadius);
  img.shadow = true;
  img.shadowOffset = {0.0f, 8.0f};
  img.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
  text(obj, std::move(caption), fontSize, look == Look::Secondary ? Ink::Dark : Ink::OnColor);
  return obj.add<sf::Button>();
}

// Two circles, the face centred inside the rim. A diameter of 80 gives a face of 57.6, which
// leaves a rim 11.2 wide all round.
sf::SceneObject& coin(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, float diameter) {
  // `name` is copied here because the face below still needs it; only that last use moves it.
  auto& rim = element(scene, name, parent, center, glm::vec2(diameter));
  shape(rim, sf::rgb(0xE0A21E), diameter * 0.5f);
  const float core = diameter * 0.72f;
  auto& face = element(scene, std::move(name) + " face", &rim, glm::vec2(diameter * 0.5f), glm::vec2(core));
  shape(face, palette::kGold, core * 0.5f);
  return rim;
}

}  // namespace content::uikit
