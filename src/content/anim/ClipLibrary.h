#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"

namespace content {

/// Animation states the game plays, and the library's own resting states.
namespace states {
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kHairpin = "hairpin";
inline constexpr std::string_view kHairpin2 = "hairpin2";
inline constexpr std::string_view kFreezVibrate = "freezvibrate";
inline constexpr std::string_view kFreezBlast = "freezblast";
inline constexpr std::string_view kDead = "dead";
inline constexpr std::string_view kXpPop = "xppop";
inline constexpr std::string_view kStore = "store";
inline constexpr std::string_view kIdle = "idle";
inline constexpr std::string_view kCompAnim = "companim";
inline constexpr std::string_view kBarrelIn = "barrelin";
inline constexpr std::string_view kBarrelOut = "barrel out";
inline constexpr std::string_view kLevelUpGun = "levelupgun";
inline constexpr std::string_view kLevelUpGun2 = "levelupgun2";
inline constexpr std::string_view kPop = "pop";
/// Holds the rest placement (animates nothing).
inline constexpr std::string_view kRest = "rest";
/// Keeps a UI element see-through until its pop-in plays.
inline constexpr std::string_view kHidden = "hidden";
}  // namespace states

/// Which edge of the field a gun or barrel is on. Parent-space moves of the right one mirror the
/// left one's across x; the guns' own turns need no mirroring, the right gun being the left one
/// turned 180 degrees about y, while the barrels (tilted, not turned) mirror their turns too.
enum class Side : std::uint8_t { Left, Right };

/// One clip per state (two for states that differ by side), keyed offsets from the rest placement,
/// built once and shared between animators.
class ClipLibrary {
 public:
  struct Entry {
    std::string_view state;
    sf::PlayMode mode;
    std::shared_ptr<const sf::AnimationClip> left;
    std::shared_ptr<const sf::AnimationClip> right;
  };

  ClipLibrary();

  /// The library of the app, built on first use.
  [[nodiscard]] static const ClipLibrary& shared();

  /// The entry of `state`, or nullptr for a state the library does not have.
  [[nodiscard]] const Entry* find(std::string_view state) const;
  /// The clip of `state` for a part on `side`; nullptr for an unknown state.
  [[nodiscard]] std::shared_ptr<const sf::AnimationClip> clip(std::string_view state, Side side = Side::Left) const;
  /// Every entry.
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

  /// Adds `state` with its clip for `side` and its play mode to `animator` (an unknown state
  /// is a programming error).
  void addTo(sf::Animator& animator, std::string_view state, Side side = Side::Left) const;

 private:
  std::vector<Entry> entries_;
};

/// A gun: "idle" (the default, a gentle bob), "hit", "freezvibrate", "freezblast", "dead" (held
/// until another state plays) and "levelupgun" on the left gun or "levelupgun2" on the right.
void addGunStates(sf::Animator& animator, Side side);
/// A barrel: "rest" (the default), "barrelin" and "barrel out" (it flies off and stays off).
void addBarrelStates(sf::Animator& animator, Side side);
/// A gun's hammer: "rest" (the default) and "hairpin" on the left gun or "hairpin2" on the right.
void addHairpinStates(sf::Animator& animator, Side side);
/// The XP counter: "rest" (the default) and "xppop".
void addXpCounterStates(sf::Animator& animator);
/// The compliment: "hidden" (the default) and "companim", which pops it in and fades it out.
void addComplimentStates(sf::Animator& animator);
/// The store panel: "rest" (the default) and "store", which brings it in.
void addStoreStates(sf::Animator& animator);
/// The juice box: "rest" (the default) and "pop", one pulse per play.
void addJuiceBoxStates(sf::Animator& animator);

}  // namespace content
