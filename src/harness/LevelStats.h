#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"

namespace sf {
class Engine;
}

namespace app {

/// Writes one JSON line per finished level, lost run and (at the end) unfinished level of a run,
/// for balancing. It only watches: the game's panels, its pending calls and the class-wide
/// values, after every frame; it never changes the game.
///
/// An attempt is one start of the main scene: a retry starts a new one, a continue keeps it.
/// Each line holds the level, whether it was the special level, the unlock stage, the attempt
/// and losses on this level so far, the seconds played in the attempt (gameplay panel up), the
/// multiplier (now, highest, seconds at each of x1..x5), and the economy (balance, coins earned
/// and spent since the run began, guns bought, the gun in use). "won" lines add the seconds to a
/// full level bar, the seconds since the level was first entered, and the level's award. Every
/// line ends with what the process holds at that moment: live objects, components, physics
/// bodies, pending delayed calls and routines, particles, sounds playing and (on Linux) the
/// resident memory and the heap in use, in KiB ("asan": true marks a build whose memory figures
/// are the sanitizer's).
class LevelStats {
 public:
  /// Opens `path` for writing; nullptr (and `error`) when it cannot be created. `skill` is the
  /// autoplay's skill name, empty when no autoplay plays.
  static std::unique_ptr<LevelStats> open(const std::string& path, std::uint64_t seed, std::string skill,
                                          std::string& error);
  struct Token {};
  LevelStats(Token, std::FILE* file, std::uint64_t seed, std::string skill);
  ~LevelStats();
  LevelStats(const LevelStats&) = delete;
  LevelStats& operator=(const LevelStats&) = delete;

  /// Looks at the frame just run.
  void afterFrame(sf::Engine& engine);
  /// The run ends: writes what is still open (a won level not yet claimed, the level in play).
  void finish(sf::Engine& engine);
  /// False once a line could not be written whole (a full disk).
  [[nodiscard]] bool complete() const { return complete_; }

 private:
  struct Attempt {
    std::int32_t level = 0;
    bool special = false;
    std::int32_t stage = 0;
    int number = 0;       // 1 for the first start of this level
    bool played = false;  // the gameplay panel has been up
    double playSeconds = 0.0;
    std::optional<double> barFullSeconds;
    int maxMultiplier = 0;
    float maxSpeed = 0.0f;  // powermover.speed, the field's pace
    std::array<double, 5> multiplierSeconds{};
    bool bombPending = false;
    bool barWasFull = false;
    bool complete = false;  // the level-complete sequence started
    bool claimed = false;
    std::optional<double> completeAt;  // game time
    std::int32_t award = 0;
    std::int32_t multiplierAtEnd = 0;  // when the sequence started
  };

  void beginScene(sf::Engine& engine);
  void write(const char* event, const Attempt& a, std::int32_t multiplier, sf::Engine& engine,
             const std::string& extra);
  void writeWon(sf::Engine& engine);
  void trackCoins();

  std::FILE* file_;
  bool complete_ = true;
  std::uint64_t seed_;
  std::string skill_;
  std::uint64_t sceneId_ = 0;
  bool sceneBegun_ = false;
  sf::ObjRef manager_;  // the object carrying the scene's GameManager
  std::optional<Attempt> attempt_;
  bool wonWritten_ = false;
  // The level whose attempts are counted: (level, special), when it was first entered, its losses.
  std::int32_t levelKey_ = -1;
  bool specialKey_ = false;
  double levelEnteredAt_ = 0.0;
  int attemptsAtLevel_ = 0;
  int lossesAtLevel_ = 0;
  // Economy since the run began.
  std::optional<std::int32_t> lastCoins_;
  std::int64_t earned_ = 0;
  std::int64_t spent_ = 0;
};

}  // namespace app
