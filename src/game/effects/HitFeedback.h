#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace sf {
class CameraShake;
class ScreenFlash;
class SceneObject;
struct Template;
}  // namespace sf

namespace game {

/// The punch around a shot's result, which changes no rule: a "+N" that floats up where a
/// target burst (the score it earned, or the coins an extra added), a red flash and a camera
/// shake on a bomb, a white flash on ice. The shooting controllers tell it what a shot hit.
class HitFeedback : public sf::Component {
 public:
  /// What the run had earned before a shot: its gain is told from the change.
  struct Tally {
    std::int32_t score = 0;  // controller1.score
    std::int32_t coins = 0;  // coincollection.coinIncr
    /// The shared values now.
    static Tally now();
  };

  sf::ScreenFlash* flash = nullptr;
  sf::CameraShake* shake = nullptr;
  /// A UI label with a FloatingText, copied under `popups` for each "+N".
  const sf::Template* popup = nullptr;
  sf::SceneObject* popups = nullptr;

  void describe(sf::Fields& fields) override;
  /// A shot taken at `before` hit `target` (readable within the frame of the shot).
  void landed(const sf::SceneObject& target, Tally before);

 private:
  void popUp(const sf::SceneObject& target, std::int32_t amount, bool coins);
};

}  // namespace game
