#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/Palette.h"

namespace sf {
class Button;
class FillImage;
class Image;
class Label;
class Scene;
class SceneObject;
}  // namespace sf

namespace content::uikit {

inline constexpr float kRadius = 36.0f;
inline constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
inline constexpr glm::vec3 kCream = sf::rgb(0xF6F2EA);
inline constexpr glm::vec3 kMuted = sf::rgb(0xE3E6F0);
inline constexpr glm::vec3 kGood = sf::rgb(0x3FB562);
inline constexpr glm::vec3 kDanger = sf::rgb(0xFF3B30);
inline constexpr glm::vec3 kNight = sf::rgb(0x2C2F6B);

inline glm::vec4 opaque(glm::vec3 c) { return {c, 1.0f}; }

/// A UI object of fixed size whose centre sits at `center`, in units from its parent's top-left
/// corner (the canvas for a root).
sf::SceneObject& element(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size);
/// A UI object stretched over its whole parent (the canvas for a root).
sf::SceneObject& fill(sf::Scene& scene, std::string name, sf::SceneObject* parent);

/// A panel root over the whole canvas; `active` false hides it until the game shows it.
sf::SceneObject& panelRoot(sf::Scene& scene, std::string name, bool active);
/// A full-canvas dimmer that swallows taps, so nothing behind a modal panel reacts.
sf::SceneObject& backdrop(sf::Scene& scene, sf::SceneObject& panel, float alpha = 0.55f);
/// A white rounded card with a soft shadow.
sf::SceneObject& card(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size,
                      glm::vec3 color = kWhite, float radius = kRadius);
/// A rounded shape without shadow (tracks, chips, icons); a radius of half the height gives a pill.
sf::Image& shape(sf::SceneObject& obj, glm::vec3 color, float radius, float alpha = 1.0f);

enum class Ink { Dark, OnField, OnColor };
/// Text on `obj`: dark on cards, white with a dark outline on the field or on coloured buttons.
sf::Label& text(sf::SceneObject& obj, std::string text, float size, Ink ink = Ink::Dark);
/// A label object of its own.
sf::Label& label(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size,
                 std::string value, float fontSize, Ink ink = Ink::Dark);

enum class Look { Primary, Secondary, Good };
/// A rounded push button with its caption; onClick is left to whoever wires the scene.
sf::Button& button(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, glm::vec2 size,
                   std::string caption, float fontSize, Look look = Look::Primary);

/// A gold coin: a round chip with a lighter core.
sf::SceneObject& coin(sf::Scene& scene, std::string name, sf::SceneObject* parent, glm::vec2 center, float diameter);

}  // namespace content::uikit
