#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/UiNames.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Random.h"
#include "engine/ui/UiSystem.h"
#include "game/targets/LiveTargets.h"

namespace sf {
class Engine;
class Scene;
class SceneObject;
}  // namespace sf

namespace game {
class ShootingController;
}

namespace app {

class Fingers;

/// How well the autoplay plays.
struct Skill {
  /// Seconds between what happens and what the player sees of it (perception lag); the player
  /// extrapolates what it saw by that much. Also its pause before each tap on a menu.
  float reaction = 0.0f;
  /// Chance that a shot the player means to take goes out late (a fumble), 4 to 15 frames after.
  float missRate = 0.0f;
  /// Chance, per bomb that comes into a gun's line, of firing at it anyway.
  float bombChance = 0.0f;
  /// Fewest frames between two taps of one finger.
  int tapGap = 3;
  /// Up to this many seconds more, drawn per shot, before a shot goes out: reactions vary.
  float reactionSpread = 0.0f;

  /// "novice", "casual" or "expert"; nullopt for any other name.
  [[nodiscard]] static std::optional<Skill> named(const std::string& name);
};

/// When the autoplay ends the session (nothing set: it plays until the run's time is up).
struct AutoplayGoals {
  /// Quit from the menu once this many levels were won (the special level counts as one).
  std::optional<int> levels;
  /// End the session once this many lost runs were retried or continued.
  std::optional<int> losses;
};

/// A player model. It sees what a player sees (which controls are up and on top, labels, the
/// targets on the field and each gun's line of fire, the ad on screen) and acts only by
/// pointer taps in window pixels through the input router, as a finger does. It draws from its
/// own generator, so the game's draws are the same as in a run without it.
class Autoplay {
 public:
  Autoplay(Skill skill, std::uint64_t seed, AutoplayGoals goals);

  /// Looks at the frame just run and queues the taps for the next one.
  void afterFrame(sf::Engine& engine, Fingers& input);

  [[nodiscard]] int levelsWon() const { return levelsWon_; }
  [[nodiscard]] int lossesHandled() const { return lossesHandled_; }

 private:
  using Kind = game::TargetKind;
  struct Seen {
    sf::ObjRef ref;
    Kind kind;
    glm::vec3 position;
    float radius;
  };
  struct Named {
    sf::ObjRef ref;
    bool unique = true;
  };
  struct Gun {
    const char* zone;  // the tap zone's object name
    std::int32_t finger;
    game::ShootingController* controller = nullptr;
    std::int64_t lastTap = -1000;
    std::optional<std::int64_t> pendingTap;
    std::vector<sf::ObjRef> judgedBombs;
  };

  void newScene(sf::Scene& scene);
  void shoot(sf::Scene& scene, Fingers& input);
  void look(sf::Scene& scene);
  [[nodiscard]] Kind inLine(sf::Scene& scene, const Gun& gun, sf::ObjRef& first) const;
  bool playMenus(sf::Scene& scene, Fingers& input);
  bool handleAd(Fingers& input);
  /// As `Scene::find`, by the names the scene's objects had when it started: a name one
  /// object had is found by its handle, any other by the scene's own search.
  [[nodiscard]] sf::SceneObject* find(sf::Scene& scene, std::string_view name) const;
  /// Taps a control when it is on screen and on top; false when it is not.
  bool tapControl(sf::Scene& scene, Fingers& input, const char* name);
  [[nodiscard]] bool onTop(sf::Scene& scene, const char* name);
  void tapAt(Fingers& input, glm::vec2 canvasPos, std::int32_t finger);
  [[nodiscard]] bool uiReady() const { return frame_ >= uiReadyAt_; }
  void uiWait(std::int64_t frames) { uiReadyAt_ = frame_ + frames; }
  [[nodiscard]] bool goalsMet() const;
  [[nodiscard]] std::int64_t reactionFrames() const { return reactionFrames_; }

  Skill skill_;
  AutoplayGoals goals_;
  sf::Random random_;
  float dt_ = 1.0f / 60.0f;
  std::int64_t reactionFrames_ = 0;
  std::int64_t frame_ = 0;
  std::uint64_t sceneId_ = 0;
  Gun guns_[2] = {{content::ui::kTapLeft, 1, nullptr, -1000, std::nullopt, {}},
                  {content::ui::kTapRight, 2, nullptr, -1000, std::nullopt, {}}};
  std::vector<sf::UiDrawItem> screen_;  // the UI as drawn after this frame, taken on first use
  bool screenTaken_ = false;
  std::map<std::string, Named, std::less<>> named_;  // the first object of each name at the scene's start
  std::vector<sf::ObjRef> shotAt_;                   // fruit and extras already fired at, newest last
  std::vector<std::vector<Seen>> history_;           // newest last, reactionFrames_ + 2 deep

  std::int64_t uiReadyAt_ = 0;
  // Win panel.
  bool claimed_ = false;
  // Lose panel.
  bool inLoss_ = false;
  bool triedContinue_ = false;
  std::int64_t continueTapped_ = 0;
  std::optional<std::int64_t> resumedAt_;
  // What ended the last run: a claim or a loss, counted when the next menu shows.
  enum class Outcome : std::uint8_t { None, Won, Retried } outcome_ = Outcome::None;
  int levelsWon_ = 0;
  int lossesHandled_ = 0;
  // Shop.
  std::optional<int> cheapest_;  // the cheapest gun not bought, as last seen in the shop
  bool shopVisited_ = false;     // in this scene
  bool playPressed_ = false;
};

}  // namespace app
