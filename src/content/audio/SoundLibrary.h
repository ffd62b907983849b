#pragma once
#include <memory>
#include <span>
#include <string_view>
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
}  // namespace sounds

/// Every sound the game plays, synthesized once (44.1 kHz mono, deterministic) and shared:
/// scenes hand the same `sf::Sound` to their audio sources, so a device caches it once.
class SoundLibrary {
 public:
  /// Builds every sound (some 20 ms on a desktop).
  SoundLibrary();

  /// The library of the app, built on first use.
  [[nodiscard]] static const SoundLibrary& shared();

  /// The sound of that name, or nullptr for a name the library does not have.
  [[nodiscard]] std::shared_ptr<const sf::Sound> find(std::string_view name) const;
  /// Every sound, in the order of `sounds`.
  [[nodiscard]] std::span<const std::shared_ptr<const sf::Sound>> all() const { return sounds_; }

  /// The shot of gun number `gunNo` (0 the default gun, 1 sci-fi .. 5 candy); other numbers
  /// give the nearest gun's.
  [[nodiscard]] std::shared_ptr<const sf::Sound> gunShot(int gunNo) const;
  /// The hit of gun number `gunNo` (the default gun's is the fruit burst); clamped likewise.
  [[nodiscard]] std::shared_ptr<const sf::Sound> gunHit(int gunNo) const;

 private:
  std::vector<std::shared_ptr<const sf::Sound>> sounds_;
};

}  // namespace content
