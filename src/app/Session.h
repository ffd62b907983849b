#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/InputRouter.h"
#include "harness/Autoplay.h"
#include "harness/Replay.h"

namespace sf {
class Engine;
}

namespace app {

class LevelStats;

/// Who plays a run, around each engine frame: the devices (the window's events), the autoplay,
/// or a replay's events, all through one input router.
class Session {
 public:
  /// Devices play.
  Session(sf::Engine& engine, ReplayWriter* recorder);
  /// The autoplay plays.
  Session(sf::Engine& engine, ReplayWriter* recorder, Autoplay autoplay);
  /// A replay plays; it ends at its end frame unless `bounded` (the command line set the length).
  Session(sf::Engine& engine, ReplayWriter* recorder, Replay replay, bool bounded);

  /// Hands over the replay's events due before the next frame.
  void beforeFrame();
  /// Lets the autoplay look at the frame just run.
  void afterFrame();
  /// The run is over: the player closed the app, or the replay reached its end.
  [[nodiscard]] bool done() const;
  /// The window's pointer and keys reach the game (neither autoplay nor replay runs).
  [[nodiscard]] bool devicesPlay() const { return !autoplay_ && !replay_; }

  [[nodiscard]] InputRouter& input() { return input_; }
  /// The autoplay when it plays, else nullptr.
  [[nodiscard]] const Autoplay* autoplay() const { return autoplay_ ? &*autoplay_ : nullptr; }
  /// Lets `stats` watch every frame (nullptr: none does).
  void watch(LevelStats* stats) { stats_ = stats; }

 private:
  sf::Engine& engine_;
  InputRouter input_;
  std::optional<Autoplay> autoplay_;
  std::optional<Replay> replay_;
  std::size_t next_ = 0;
  bool bounded_ = false;
  LevelStats* stats_ = nullptr;
};

}  // namespace app
