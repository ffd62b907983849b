/*
 * Makes the small UI clips and adds them to an animator as named states beside "idle".
 */
#include "content/panels/PanelClips.h"

#include <utility>

#include "content/meshes/Palette.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"

namespace content::panelclips {

std::shared_ptr<const sf::AnimationClip> rest() {
  auto clip = std::make_shared<sf::AnimationClip>();
  // There are no keys here, so the length is given by hand.
  clip->length = 1.0f;
  return clip;
}

std::shared_ptr<const sf::AnimationClip> juicePop() {
  auto clip = std::make_shared<sf::AnimationClip>();
  // The first and last keys hold the same colour, so the loop has no jump.
  clip->color.keys = {{0.0f, palette::kAccent}, {0.3f, palette::kGold}, {0.6f, palette::kAccent}};
  return clip;
}

std::shared_ptr<const sf::AnimationClip> twinkle() {
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->opacity.keys = {{0.0f, 1.0f}, {0.4f, 0.55f}, {0.8f, 1.0f}};
  return clip;
}

// Changes the animator passed in and returns that same one; the clip is moved into its state.
sf::Animator& animatorWith(sf::Animator& animator, const char* state, std::shared_ptr<const sf::AnimationClip> clip,
                           bool once) {
  animator.addState("idle", rest());
  animator.addState(state, std::move(clip), once ? sf::PlayMode::Once : sf::PlayMode::Loop);
  return animator;
}

}  // namespace content::panelclips
