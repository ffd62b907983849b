#pragma once
#include <atomic>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/media/Sound.h"

namespace content {

/// Names of the game's sounds (each also the name its `sf::Sound` carries).
namespace sounds {
inline constexpr std::string_view kPop = "pop";                 // a target leaves a barrel
inline constexpr std::string_view kShot = "gun shot";           // the default gun
inline constexpr std::string_view kFruitBurst = "fruit burst";  // the default gun's fruit hit
inline constexpr std::string_view kGlassBreak = "glass break";
inline constexpr std::string_view kIceHit = "ice hit";          // a tap on a frozen gun
inline constexpr std::string_view kIceBreak = "ice break";      // the ice bursts off the gun
inline constexpr std::string_view kBombBlast = "bomb blast";    // the shooter's blast
inline constexpr std::string_view kBombDebris = "bomb debris";  // the bomb's own blast sound
inline constexpr std::string_view kCoinDing = "coin ding";      // an extra breaks
inline constexpr std::string_view kDiamondChime = "diamond chime";
inline constexpr std::string_view kPiggyCrack = "piggy crack";
inline constexpr std::string_view kCheer = "cheer";
inline constexpr std::string_view kCoinShower = "coin shower";  // after the confetti
inline constexpr std::string_view kGunChange = "gun change";
inline constexpr std::string_view kCoinTick = "coin tick";  // the coin count-up
inline constexpr std::string_view kScifiShot = "scifi shot";
inline constexpr std::string_view kScifiHit = "scifi hit";
inline constexpr std::string_view kGoldShot = "gold shot";
inline constexpr std::string_view kGoldHit = "gold hit";
inline constexpr std::string_view kPistolShot = "pistol shot";
inline constexpr std::string_view kPistolHit = "pistol hit";
inline constexpr std::string_view kWaterShot = "water shot";
inline constexpr std::string_view kWaterHit = "water hit";
inline constexpr std::string_view kCandyShot = "candy shot";
inline constexpr std::string_view kCandyHit = "candy hit";
inline constexpr std::string_view kButtonClick = "button click";
inline constexpr std::string_view kJuicePour = "juice pour";  // the juice box fills
inline constexpr std::string_view kWinJingle = "win jingle";  // the win panel shows
inline constexpr std::string_view kFanfare = "fanfare";       // a new fruit is unlocked
inline constexpr std::string_view kDayMusic = "day music";    // loops under a day level
inline constexpr std::string_view kNightMusic = "night music";
}  // namespace sounds

/// Every sound the game plays, synthesized once (44.1 kHz mono, deterministic) and shared:
/// scenes hand the same `sf::Sound` to their audio sources, so a device caches it once. The
/// sounds exist from the start by name; their samples come only when asked for (a run without
/// sound never builds them), and a sound plays as nothing until its samples are there.
class SoundLibrary {
 public:
  /// Names every sound; no samples yet.
  SoundLibrary();
  /// Waits for the worker of `startSynthesis`, if any.
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  /// The library of the app, made on first use.
  [[nodiscard]] static SoundLibrary& shared();

  /// Builds the samples of every sound not built yet, on this thread, and returns when all are
  /// there (some 40 ms on a desktop).
  void synthesize();
  /// Builds them on a worker thread, the short sounds first and the music last; returns at once.
  /// A second call does nothing.
  void startSynthesis();
  /// True once every sound has its samples.
  [[nodiscard]] bool ready() const;

  /// The sound of that name, or nullptr for a name the library does not have.
  [[nodiscard]] std::shared_ptr<const sf::Sound> find(std::string_view name) const;
  /// Every sound, in the order of `sounds`.
  [[nodiscard]] std::vector<std::shared_ptr<const sf::Sound>> all() const { return {sounds_.begin(), sounds_.end()}; }

  /// The shot of gun number `gunNo` (0 the default gun, 1 sci-fi .. 5 candy); other numbers
  /// give the nearest gun's.
  [[nodiscard]] std::shared_ptr<const sf::Sound> gunShot(int gunNo) const;
  /// The hit of gun number `gunNo` (the default gun's is the fruit burst); clamped likewise.
  [[nodiscard]] std::shared_ptr<const sf::Sound> gunHit(int gunNo) const;

 private:
  void synthesizeNext();

  std::vector<std::shared_ptr<sf::Sound>> sounds_;
  std::atomic<std::size_t> next_{0};  // the next recipe to build, claimed by whoever builds
  std::thread worker_;
};

}  // namespace content
