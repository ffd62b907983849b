/*
 * Builds one fixed, fully posed scene for a picture test, so that a single frame exercises the
 * shape materials, tracers, particles and UI widgets together. World objects go in through
 * content::placeShape at hand-picked coordinates, and a few of them are then tinted through their
 * Renderer. HUD objects go through ui(), which creates and anchors an empty element, after which
 * the caller adds the component that draws, often by way of label(). Parents are created before
 * their children, because ui() needs the parent's address. The objects stay in the scene passed
 * in, and nothing is returned.
 */
#include "engine/gl/Showcase.h"

#include "content/field/Field.h"
#include "content/meshes/GunMeshes.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "engine/core/Scene.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tracers.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"

#include <glm/gtc/quaternion.hpp>

namespace sftest {

namespace {

namespace pal = content::palette;

// Creates an element that draws nothing by itself; callers add an Image, FillImage or Label to the
// object it returns. A null parent makes a top-level element. Elements meant to hug an edge pass
// the same value for anchor and pivot, so their own edge meets the parent's edge, and the offset
// then moves them inward: positive from anchor 0, negative from anchor 1.
sf::SceneObject& ui(sf::Scene& scene, const char* name, sf::SceneObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 offset = {0.0f, 0.0f}) {
  auto& obj = scene.create(name, parent);
  obj.add<sf::UiElement>(anchor, size, pivot, offset);
  return obj;
}

// The text colour is widened to full opacity, while effectColor keeps its own alpha so that a
// shadow can be translucent. With Effect::None the callers pass an empty colour and size 0. The
// returned reference lets a caller set what is not a parameter here, such as align.
sf::Label& label(sf::SceneObject& obj, const char* text, float size, glm::vec3 color, sf::Label::Effect effect,
                 glm::vec4 effectColor, float effectSize) {
  auto& l = obj.add<sf::Label>(text, size, glm::vec4(color, 1.0f));
  l.effect = effect;
  l.effectColor = effectColor;
  l.effectSize = effectSize;
  return l;
}

}  // namespace

void buildShowcase(sf::Scene& scene) {
  content::buildBackdrop(scene);

  // Barrels, mouths down and tilted outward.
  content::placeShape(scene, "barrel left", "barrel", content::kToonMaterial, {-1.6f, 4.0f, 0.0f}, {0, 0, -12});
  // Mirrors the left barrel: the opposite x and the opposite sign of the z rotation. The two
  // columns of targets use the same x values, -1.6 and 1.6.
  content::placeShape(scene, "barrel right", "barrel", content::kToonMaterial, {1.6f, 4.0f, 0.0f}, {0, 0, 12});

  // Targets in the two columns.
  content::placeShape(scene, "apple", "apple", content::kToonMaterial, {-1.6f, 2.6f, 0.0f}, {0, 20, 8});
  content::placeShape(scene, "orange", "orange", content::kToonMaterial, {1.6f, 2.3f, 0.0f}, {10, 0, -6});
  // ShowcaseTest projects this exact position, and the apple's, to pick the pixel whose hue it
  // checks. Moving either fruit, or putting something in front of it, means changing the
  // coordinates there too.
  content::placeShape(scene, "lemon", "lemon", content::kToonMaterial, {-1.6f, 1.3f, 0.0f});
  content::placeShape(scene, "grapes", "grapes", content::kToonMaterial, {1.6f, 1.0f, 0.0f}, {0, 10, 0});
  content::placeShape(scene, "pineapple", "pineapple", content::kToonMaterial, {-1.6f, -0.1f, 0.0f}, {0, 0, 6});
  content::placeShape(scene, "bomb", "bomb", content::kGlossMaterial, {1.6f, -0.3f, 0.0f}, {0, 0, -10});
  content::placeShape(scene, "guava", "guava", content::kToonMaterial, {-0.55f, 0.5f, 0.0f}, {0, 0, 14});
  content::placeShape(scene, "papaya", "papaya", content::kToonMaterial, {0.55f, -0.4f, 0.0f}, {0, 0, -8});
  // The ice and the small apple after it share one centre. The apple is scaled to 0.7 and left
  // unrotated, so it sits inside the block and shows whether the ice material lets an inner object
  // be seen.
  content::placeShape(scene, "ice", "ice_block", content::kIceMaterial, {-1.6f, -2.95f, 0.0f}, {12, 20, 6});
  content::placeShape(scene, "apple in ice", "apple", content::kToonMaterial, {-1.6f, -2.95f, 0.0f}, {0, 0, 0},
                      glm::vec3(0.7f));
  content::placeShape(scene, "bottle", "glass_bottle", content::kGlassMaterial, {1.6f, -2.95f, 0.0f}, {0, 0, -12},
                      glm::vec3(1.2f));

  // Guns at the edges facing each other, a tracer between them.
  const glm::vec3 leftGun(-2.45f, -2.0f, 0.3f);
  // Both guns stand at the same height and depth, with x mirrored. The right one is turned 180
  // degrees about y to face the left one.
  const glm::vec3 rightGun(2.45f, -2.0f, 0.3f);
  content::placeShape(scene, "gun left", "gun1", content::kToonMaterial, leftGun, {0, 0, 0}, glm::vec3(1.0f));
  content::placeShape(scene, "gun right", "gun4", content::kToonMaterial, rightGun, {0, 180, 0}, glm::vec3(1.0f));
  // Adding the muzzle offset straight to the position works because the left gun is placed with no
  // rotation and a scale of 1. For a turned or scaled gun, such as the right one, the offset would
  // first need the same transform.
  const glm::vec3 muzzle = leftGun + content::meshes::gunMuzzle(0);
  // The end point reuses muzzle.y, so the streak runs level whatever the gun mesh's muzzle height
  // is. Its x of 2.9 lies 0.45 beyond the right gun's origin at 2.45.
  sf::Tracers::add(scene, muzzle, {2.9f, muzzle.y, 0.3f}, {1.0f, 0.85f, 0.3f, 1.0f}, 10.0f);
  // Shifted by 0.05 in x and z from the muzzle so that the star does not share the exact point
  // where the tracer starts. The tint is set on the Renderer of the placed object, so this needs
  // placeShape to have given it one.
  content::placeShape(scene, "flash", "star", content::kFlatMaterial, muzzle + glm::vec3(0.05f, 0, 0.05f), {},
                      glm::vec3(0.45f))
      .get<sf::Renderer>()
      ->setTint({1.0f, 0.95f, 0.55f, 1.0f});

  // Rewards along the bottom.
  content::placeShape(scene, "coin", "coin", content::kGlossMaterial, {-0.55f, -3.0f, 0.5f}, {0, 25, 0});
  content::placeShape(scene, "gem", "gem", content::kGlossMaterial, {0.45f, -3.0f, 0.5f}, {15, 20, 0});
  content::placeShape(scene, "piggy", "piggy_bank", content::kToonMaterial, {-2.5f, -3.05f, 0.5f}, {0, 35, 0},
                      glm::vec3(0.75f));
  content::placeShape(scene, "pot", "money_pot", content::kToonMaterial, {2.5f, -3.05f, 0.5f}, {}, glm::vec3(0.75f));

  // A juice burst where a shot met a fruit.
  auto& burst = scene.create("juice");
  burst.setPosition({0.5f, -2.0f, 0.4f});
  // The numbers have to suit the moment of the picture, which the test takes after a step of 0.3:
  // emission is over after 0.1, and the shortest lifetime of 0.8 has not yet run out. A lifetime
  // below the step would leave no juice to draw.
  sf::ParticleSettings juice;
  juice.burst = 40;
  juice.duration = 0.1f;
  juice.lifetime = {0.8f, 1.2f};
  juice.size = {0.1f, 0.22f};
  juice.coneAngle = 80.0f;
  juice.speed = {1.5f, 3.0f};
  juice.gravityFactor = 0.5f;
  juice.color = glm::vec4(pal::kOrange, 0.95f);
  burst.add<sf::ParticleEmitter>(juice);
  // Same x and y as the burst but 0.8 lower in z, which keeps the flat stain and the particles
  // apart in depth.
  content::placeShape(scene, "splat", "splat", content::kFlatMaterial, {0.5f, -2.0f, -0.4f}, {}, glm::vec3(1.0f))
      .get<sf::Renderer>()
      ->setTint({pal::kOrange.x, pal::kOrange.y, pal::kOrange.z, 0.8f});

  // HUD: the level bar, the scores, and a panel with a button.
  const glm::vec4 white(1.0f);
  const glm::vec4 dark(pal::kTextDark, 1.0f);
  // Centred on the edge at anchor y 0 and moved 40 inward. With a height of 110 it ends at 150,
  // and the score and best labels start at 170, which leaves a gap of 20.
  auto& bar = ui(scene, "level bar", nullptr, {0.5f, 0.0f}, {640, 110}, {0.5f, 0.0f}, {0, 40});
  // A corner radius of 55 is half the height of 110, which makes the ends full half circles.
  bar.add<sf::Image>(white, 55.0f).shadow = true;
  // The fill is 600 by 70 inside 640 by 110, a margin of 20 on every side. Its radius of 35 is
  // again half its height, so its ends follow those of the bar.
  auto& fill = ui(scene, "level fill", &bar, {0.5f, 0.5f}, {600, 70});
  auto& fillImage = fill.add<sf::FillImage>(glm::vec4(pal::kAccent, 1.0f));
  fillImage.cornerRadius = 35.0f;
  // A partial amount, so that the picture shows both the filled and the empty part of the bar.
  fillImage.setFillAmount(0.62f);
  // A child of the bar rather than of the fill, with the same box as the fill, so the text is
  // centred on the whole bar and not on the filled part.
  label(ui(scene, "level", &bar, {0.5f, 0.5f}, {600, 70}), "level 3", 56.0f, glm::vec3(pal::kTextDark),
        sf::Label::Effect::None, {}, 0.0f);
  label(ui(scene, "score", nullptr, {0.0f, 0.0f}, {300, 90}, {0.0f, 0.0f}, {40, 170}), "1250", 80.0f, glm::vec3(1.0f),
        sf::Label::Effect::Outline, dark, 6.0f)
      .align = sf::Label::Align::Left;
  label(ui(scene, "best", nullptr, {1.0f, 0.0f}, {360, 90}, {1.0f, 0.0f}, {-40, 170}), "best 4800", 56.0f,
        glm::vec3(1.0f), sf::Label::Effect::Outline, dark, 5.0f)
      .align = sf::Label::Align::Right;
  label(ui(scene, "compliment", nullptr, {0.5f, 0.5f}, {900, 140}, {0.5f, 0.5f}, {0, -180}), "Juicy!", 120.0f,
        sf::rgb(0xFFE14D), sf::Label::Effect::Outline, glm::vec4(sf::rgb(0xC2410C), 1.0f), 8.0f);

  auto& panel = ui(scene, "panel", nullptr, {0.5f, 1.0f}, {760, 290}, {0.5f, 1.0f}, {0, -36});
  panel.add<sf::Image>(white, 36.0f).shadow = true;
  label(ui(scene, "panel title", &panel, {0.5f, 0.0f}, {700, 90}, {0.5f, 0.0f}, {0, 20}), "Ready to splat?", 60.0f,
        glm::vec3(pal::kTextDark), sf::Label::Effect::None, {}, 0.0f);
  // Moved 60 off centre to make room for the dial. In the panel's width of 760 the button spans
  // 110 to 530 and the dial 570 to 720; centred, the button would reach 590 and overlap it.
  auto& button = ui(scene, "play", &panel, {0.5f, 1.0f}, {420, 160}, {0.5f, 1.0f}, {-60, -30});
  button.add<sf::Image>(glm::vec4(pal::kAccent, 1.0f), 36.0f).shadow = true;
  button.add<sf::Button>();
  label(ui(scene, "play label", &button, {0.5f, 0.5f}, {400, 150}), "PLAY", 80.0f, glm::vec3(1.0f),
        sf::Label::Effect::Shadow, {0.0f, 0.0f, 0.0f, 0.35f}, 5.0f);
  // A radius of 75 on a 150 square gives a disc. The offset of -35 puts its centre 35 + 75 = 110
  // from the panel's edge, level with the button's at 30 + 80.
  auto& dial = ui(scene, "dial", &panel, {1.0f, 1.0f}, {150, 150}, {1.0f, 1.0f}, {-40, -35});
  dial.add<sf::Image>(glm::vec4(sf::rgb(0xE8E4F0), 1.0f), 75.0f);
  // At 130 across inside 150 it leaves a ring of 10 of the disc showing. The radial mode starting
  // from the top covers the other way a FillImage can fill, next to the level bar's default mode.
  auto& dialFill = ui(scene, "dial fill", &dial, {0.5f, 0.5f}, {130, 130})
                       .add<sf::FillImage>(glm::vec4(sf::rgb(0x3FBF5A), 1.0f), sf::FillImage::Mode::Radial,
                                           sf::FillImage::Origin::Top);
  dialFill.setFillAmount(0.7f);
}

}  // namespace sftest
