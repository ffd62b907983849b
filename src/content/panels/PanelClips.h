#pragma once
#include <memory>

namespace sf {
class Animator;
struct AnimationClip;
}  // namespace sf

namespace content::panelclips {

/// A state that animates nothing: the resting default of the panels' animators.
std::shared_ptr<const sf::AnimationClip> rest();
/// The juice icon throbs between orange and gold while the level bar is full (loops). UI layout
/// ignores transforms, so this pop is told in colour.
std::shared_ptr<const sf::AnimationClip> juicePop();
/// The coin bunch twinkles (loops).
std::shared_ptr<const sf::AnimationClip> twinkle();

/// An animator resting in "idle" that also knows `state`.
sf::Animator& animatorWith(sf::Animator& animator, const char* state, std::shared_ptr<const sf::AnimationClip> clip,
                           bool once);

}  // namespace content::panelclips
