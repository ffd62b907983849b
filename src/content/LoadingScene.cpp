#include "content/LoadingScene.h"

#include <memory>

#include "content/field/Field.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "game/ui/loadingscreen.h"

namespace content {

namespace {

sf::Label& title(sf::Scene& scene, const char* name, const char* text, float size, glm::vec2 offset) {
  auto& obj = scene.create(name);
  obj.add<sf::UiElement>(glm::vec2(0.5f, 0.5f), glm::vec2(1000.0f, size * 1.5f), glm::vec2(0.5f), offset);
  auto& label = obj.add<sf::Label>(text, size, glm::vec4(1.0f));
  label.effect = sf::Label::Effect::Outline;
  label.effectColor = glm::vec4(palette::kTextDark, 1.0f);
  label.effectSize = size / 14.0f;
  return label;
}

std::shared_ptr<const sf::AnimationClip> bounce() {
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->position.keys = {{0.0f, {0, 0, 0}}, {0.35f, {0, 0.6f, 0}}, {0.7f, {0, 0, 0}}};
  clip->scale.keys = {{0.0f, {1.15f, 0.85f, 1.0f}}, {0.12f, {0.95f, 1.08f, 1.0f}}, {0.6f, {1, 1, 1}},
                      {0.7f, {1.15f, 0.85f, 1.0f}}};
  clip->rotation.keys = {{0.0f, {0, 0, 0}}, {0.7f, {0, 360, 0}}};
  return clip;
}

std::shared_ptr<const sf::AnimationClip> pulse() {
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->opacity.keys = {{0.0f, 1.0f}, {0.5f, 0.35f}, {1.0f, 1.0f}};
  return clip;
}

}  // namespace

void buildLoadingScene(sf::Scene& scene) {
  auto& camera = scene.create("Main Camera");
  camera.setPosition({0.0f, 0.0f, 14.7f});
  camera.add<sf::Camera>();
  buildBackdrop(scene);

  auto& apple = placeShape(scene, "loading apple", "apple", kToonMaterial, {0.0f, -0.6f, 0.0f}, {}, glm::vec3(1.6f));
  apple.add<sf::Animator>().addState("idle", bounce());

  title(scene, "title", "Splatfall", 170.0f, {0.0f, -520.0f});
  title(scene, "loading", "loading...", 70.0f, {0.0f, 380.0f}).object().add<sf::Animator>().addState("idle", pulse());

  scene.create("loading screen").add<game::loadingscreen>();
}

}  // namespace content
