/*
 * Builds the scene shown while the game loads: a backdrop, falling targets, a turning ring, a
 * bouncing apple and two outlined texts. Small helpers each add one group of objects to the scene
 * they are given, and `buildLoadingScene` calls them after setting up the camera. Motion comes
 * from short keyframe clips and from game components attached here, so nothing in this code runs
 * per frame.
 */
#include "content/LoadingScene.h"

#include <memory>

#include "content/field/Field.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "content/targets/TargetLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "game/targets/creater1.h"
#include "game/targets/donut_trans.h"
#include "game/targets/powermover.h"
#include "game/targets/rotate.h"
#include "game/ui/loadingscreen.h"

namespace content {

namespace {

// Makes a text centred on the middle of the screen and moved by `offset`. The box and the outline
// grow with the text: size 170 gives a box 255 high and an outline of about 12. The label is
// returned so the caller can recolour or animate it.
sf::Label& title(sf::Scene& scene, const char* name, const char* text, float size, glm::vec2 offset) {
  auto& obj = scene.create(name);
  obj.add<sf::UiElement>(glm::vec2(0.5f, 0.5f), glm::vec2(1000.0f, size * 1.5f), glm::vec2(0.5f), offset);
  auto& label = obj.add<sf::Label>(text, size, glm::vec4(1.0f));
  label.effect = sf::Label::Effect::Outline;
  label.effectColor = glm::vec4(palette::kTextDark, 1.0f);
  label.effectSize = size / 14.0f;
  return label;
}

// A hop of 0.7 s: flat and wide on the ground, stretched at 0.12 s, 0.6 units up at 0.35 s. The
// first and last keys match, and 360 degrees looks like 0, so repeating it shows no jump.
std::shared_ptr<const sf::AnimationClip> bounce() {
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->position.keys = {{0.0f, {0, 0, 0}}, {0.35f, {0, 0.6f, 0}}, {0.7f, {0, 0, 0}}};
  clip->scale.keys = {
      {0.0f, {1.15f, 0.85f, 1.0f}}, {0.12f, {0.95f, 1.08f, 1.0f}}, {0.6f, {1, 1, 1}}, {0.7f, {1.15f, 0.85f, 1.0f}}};
  clip->rotation.keys = {{0.0f, {0, 0, 0}}, {0.7f, {0, 360, 0}}};
  return clip;
}

// The caption glows between the accent orange and gold: alive, never a greyed-out look.
std::shared_ptr<const sf::AnimationClip> pulse() {
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->color.keys = {{0.0f, palette::kAccent}, {0.5f, palette::kGold}, {1.0f, palette::kAccent}};
  return clip;
}

// A golden star that joins the falling fruit once an ice block has fallen.
const sf::Template& powerStar() {
  // Built on first use and kept for the whole program, because the spawner stores the star's
  // address.
  static const sf::Template star = [] {
    sf::Template t;
    t.name = "power star";
    t.tag = "power";
    t.localScale = glm::vec3(0.8f);
    t.build = [](sf::SceneObject& root) {
      root.add<sf::Renderer>(mesh("star"), material(kToonMaterial));
      root.add<game::rotate>();
      root.add<game::powermover>();
    };
    return t;
  }();
  return star;
}

// Targets drift down behind the title while the game loads: fruit first, then ice, then stars.
void fallingTargets(sf::Scene& scene) {
  const TargetLibrary& targets = TargetLibrary::shared();
  auto& spawner = scene.create("loading spawner");
  auto& pos = scene.create("loading spawn point");
  // At z -1.5 a 40 degree view from z 14.7 reaches about 5.9 units up, so this point lies just
  // above the visible edge.
  pos.setPosition({1.9f, 6.2f, -1.5f});
  auto& rain = spawner.add<game::creater1>();
  rain.pos = &pos;
  // The library must hold at least two fruit and two enemies for these indices.
  rain.my_Objects = {targets.fruit()[0], targets.enemies()[1], &powerStar(), targets.fruit()[1]};
}

// A ring turning behind the apple, with two small rings tagged "donut" that the ring watches.
void spinningRing(sf::Scene& scene) {
  auto& ring = placeShape(scene, "torus003", "ring", kToonMaterial, {0.0f, -0.6f, -1.2f}, {}, glm::vec3(2.4f));
  ring.add<game::rotate>();
  // The two small rings mirror each other: x -1.6 and 1.6 give tilts of -16 and 16.
  for (float x : {-1.6f, 1.6f}) {
    placeShape(scene, "sprinkle", "ring", kToonMaterial, {x, 0.9f, -1.0f}, {20, 0, x * 10.0f}, glm::vec3(0.45f))
        .setTag("donut");
  }
  scene.create("donut watch").add<game::donut_trans>().torus003 = &ring;
}

}  // namespace

void buildLoadingScene(sf::Scene& scene) {
  auto& camera = scene.create("Main Camera");
  // The same distance as the main scene's camera, so the z = 0 plane has the same scale in both.
  camera.setPosition({0.0f, 0.0f, 14.7f});
  camera.add<sf::Camera>();
  buildBackdrop(scene);

  fallingTargets(scene);
  spinningRing(scene);
  // At z 0 the apple stands in front of the ring at -1.2 and the falling targets at -1.5.
  auto& apple = placeShape(scene, "loading apple", "apple", kToonMaterial, {0.0f, -0.6f, 0.0f}, {}, glm::vec3(1.6f));
  apple.add<sf::Animator>().addState("idle", bounce());

  title(scene, "title", "Splatfall", 170.0f, {0.0f, -520.0f});
  auto& caption = title(scene, "loading", "loading...", 76.0f, {0.0f, 380.0f});
  // The same colour as the first key of `pulse`, so the animation starts without a change.
  caption.color = glm::vec4(palette::kAccent, 1.0f);
  caption.object().add<sf::Animator>().addState("idle", pulse());

  scene.create("loading screen").add<game::loadingscreen>();
}

}  // namespace content
