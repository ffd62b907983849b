/*
 * Keyframes the game's animations in code and hands them to animators by state name. Small builder
 * functions return finished clips of offsets from the rest placement, and the constructor files
 * these in one table, deriving right-hand clips from left-hand ones by mirroring. The functions at
 * the end give each kind of object its set of states, taking the clips from the one shared table
 * and adding the default state first. Animators receive pointers to the same clips, so a clip must
 * not change once it is built.
 */
#include "content/anim/ClipLibrary.h"

#include <cassert>
#include <limits>
#include <string>
#include <utility>

namespace content {

namespace {

using Clip = sf::AnimationClip;
using ClipPtr = std::shared_ptr<const Clip>;
using sf::PlayMode;

// A one-shot with this length never ends: it holds its last pose until another state plays.
constexpr float kHeld = std::numeric_limits<float>::infinity();

glm::vec3 turnZ(float degrees) { return {0.0f, 0.0f, degrees}; }
glm::vec3 up(float y) { return {0.0f, y, 0.0f}; }
// `across` scales x and z alike and `along` scales y, so the part stays round about its own y axis
// while it flattens or stretches.
glm::vec3 squash(float across, float along) { return {across, along, across}; }

// Every builder ends here: the clip is checked in debug builds, then moved into const shared
// storage, after which no holder can edit it.
ClipPtr share(Clip clip) {
  assert(clip.valid());
  return std::make_shared<const Clip>(std::move(clip));
}

// The clip seen in a mirror across x: parent-space moves flip; turns too when `turns` is set.
ClipPtr mirrored(const ClipPtr& clip, bool turns) {
  // Works on a copy, as the source is const and stays in use as the left clip.
  Clip m = *clip;
  for (auto& k : m.position.keys) k.value.x = -k.value.x;
  if (turns) {
    // A mirror across x keeps turns about x and reverses those about y and z: a barrel's -35
    // degrees about z becomes +35.
    for (auto& k : m.rotation.keys) k.value = {k.value.x, -k.value.y, -k.value.z};
  }
  return share(std::move(m));
}

ClipPtr rest() { return share(Clip{}); }

// A single key holds the opacity at 0; with no other channel keyed, placement and scale stay at
// rest.
ClipPtr hidden() {
  Clip c;
  c.opacity.keys = {{0.0f, 0.0f}};
  return share(std::move(c));
}

// Guns, built for the left one (muzzle along +x).

ClipPtr idle() {
  // First and last keys are equal on both channels, so the 2.4 s loop restarts without a jump.
  Clip c;
  c.position.keys = {{0.0f, up(0.0f)}, {0.6f, up(0.04f)}, {1.2f, up(0.0f)}, {1.8f, up(-0.04f)}, {2.4f, up(0.0f)}};
  c.rotation.keys = {
      {0.0f, turnZ(0.0f)}, {0.6f, turnZ(1.2f)}, {1.2f, turnZ(0.0f)}, {1.8f, turnZ(-1.2f)}, {2.4f, turnZ(0.0f)}};
  return share(std::move(c));
}

// The muzzle points along +x, so the recoil goes to -x: 0.16 back within 0.03 s, a slight
// overshoot forward, and home at 0.18 s.
ClipPtr hit() {
  Clip c;
  c.position.keys = {{0.0f, {0, 0, 0}}, {0.03f, {-0.16f, 0.02f, 0}}, {0.1f, {0.02f, 0, 0}}, {0.18f, {0, 0, 0}}};
  c.rotation.keys = {{0.0f, turnZ(0.0f)}, {0.03f, turnZ(10.0f)}, {0.1f, turnZ(-1.5f)}, {0.18f, turnZ(0.0f)}};
  return share(std::move(c));
}

ClipPtr freezVibrate() {
  Clip c;
  const float shake[] = {0.0f, -0.05f, 0.05f, -0.04f, 0.035f, -0.025f, 0.015f};
  // The bound must match the size of `shake`. The keys fall every 0.025 s, from 0 to 0.15 s.
  for (int i = 0; i < 7; ++i) {
    const float t = 0.025f * static_cast<float>(i);
    c.position.keys.push_back({t, {shake[i], 0.0f, 0.0f}});
    // The turn follows the shift at 80 degrees per unit, so an offset of 0.05 tilts the gun by 4
    // degrees.
    c.rotation.keys.push_back({t, turnZ(shake[i] * 80.0f)});
  }
  // The last sample is still 0.015 off centre; these closing keys bring the gun back to rest at
  // 0.2 s.
  c.position.keys.push_back({0.2f, {0, 0, 0}});
  c.rotation.keys.push_back({0.2f, turnZ(0.0f)});
  return share(std::move(c));
}

ClipPtr freezBlast() {
  Clip c;
  c.scale.keys = {{0.0f, glm::vec3(1.0f)},
                  {0.06f, glm::vec3(1.15f)},
                  {0.16f, glm::vec3(0.94f)},
                  {0.26f, glm::vec3(1.04f)},
                  {0.45f, glm::vec3(1.0f)}};
  c.position.keys = {{0.0f, up(0.0f)}, {0.06f, up(0.08f)}, {0.2f, up(-0.02f)}, {0.45f, up(0.0f)}};
  c.rotation.keys = {{0.0f, turnZ(0.0f)},   {0.06f, turnZ(-6.0f)}, {0.14f, turnZ(5.0f)},
                     {0.22f, turnZ(-3.0f)}, {0.3f, turnZ(1.5f)},   {0.45f, turnZ(0.0f)}};
  return share(std::move(c));
}

ClipPtr dead() {
  Clip c;
  // A jolt back and up, then the gun drops with its muzzle down and settles with a bounce.
  c.position.keys = {{0.0f, {0, 0, 0}},
                     {0.12f, {-0.05f, 0.12f, 0}},
                     {0.45f, {-0.1f, -0.55f, 0}},
                     {0.55f, {-0.1f, -0.48f, 0}},
                     {0.65f, {-0.1f, -0.55f, 0}}};
  c.rotation.keys = {{0.0f, turnZ(0.0f)},
                     {0.12f, turnZ(14.0f)},
                     {0.45f, turnZ(-40.0f)},
                     {0.55f, turnZ(-34.0f)},
                     {0.65f, turnZ(-38.0f)}};
  // The keys end at 0.65 s, but the endless length keeps the one-shot from finishing, so the gun
  // stays down until another state is played.
  c.length = kHeld;
  return share(std::move(c));
}

ClipPtr levelUpGun() {
  Clip c;
  // Crouch, hop towards the middle with a full backflip, land with a squash.
  c.position.keys = {
      {0.0f, {0, 0, 0}}, {0.15f, {0, -0.08f, 0}}, {0.55f, {0.35f, 0.9f, 0}}, {0.9f, {0, -0.06f, 0}}, {1.1f, {0, 0, 0}}};
  // The turn ends at 360, not 0: the pose is the same as at rest, while a last key of 0 would spin
  // the gun all the way back.
  c.rotation.keys = {
      {0.0f, turnZ(0.0f)}, {0.15f, turnZ(-8.0f)}, {0.8f, turnZ(360.0f)}, {0.95f, turnZ(354.0f)}, {1.1f, turnZ(360.0f)}};
  c.scale.keys = {{0.0f, glm::vec3(1.0f)}, {0.15f, {1.08f, 0.9f, 1.0f}}, {0.3f, {0.95f, 1.06f, 1.0f}},
                  {0.8f, glm::vec3(1.0f)}, {0.9f, {1.1f, 0.88f, 1.0f}},  {1.0f, {0.97f, 1.04f, 1.0f}},
                  {1.1f, glm::vec3(1.0f)}};
  return share(std::move(c));
}

// Only turns and scale are keyed, with no sideways move, so one clip serves both guns without
// mirroring.
ClipPtr hairpin() {
  Clip c;
  c.rotation.keys = {
      {0.0f, turnZ(0.0f)}, {0.03f, turnZ(-45.0f)}, {0.08f, turnZ(8.0f)}, {0.12f, turnZ(-3.0f)}, {0.16f, turnZ(0.0f)}};
  c.scale.keys = {{0.0f, glm::vec3(1.0f)}, {0.03f, {1.0f, 1.12f, 1.0f}}, {0.16f, glm::vec3(1.0f)}};
  return share(std::move(c));
}

// Barrels, built for the left one (tilted outward by a turn about -z).

ClipPtr barrelIn() {
  Clip c;
  c.scale.keys = {{0.0f, glm::vec3(1.0f)},
                  {0.04f, squash(1.14f, 0.84f)},
                  {0.1f, squash(0.93f, 1.1f)},
                  {0.15f, squash(1.03f, 0.97f)},
                  {0.2f, glm::vec3(1.0f)}};
  c.position.keys = {{0.0f, up(0.0f)}, {0.04f, up(0.06f)}, {0.2f, up(0.0f)}};
  return share(std::move(c));
}

// The barrel dips for 0.12 s, then leaves up and outward, to x -1.6 on the left and +1.6 on the
// right. The scale settles by 0.5 s, before the flight ends at 0.9 s.
ClipPtr barrelOut() {
  Clip c;
  c.scale.keys = {
      {0.0f, glm::vec3(1.0f)}, {0.12f, squash(1.1f, 0.88f)}, {0.25f, squash(0.92f, 1.12f)}, {0.5f, glm::vec3(1.0f)}};
  c.position.keys = {{0.0f, {0, 0, 0}}, {0.12f, {0, -0.1f, 0}}, {0.9f, {-1.6f, 4.0f, 0}}};
  c.rotation.keys = {{0.0f, turnZ(0.0f)}, {0.12f, turnZ(4.0f)}, {0.9f, turnZ(-35.0f)}};
  // Without the endless length the state would end at 0.9 s and the barrel could return to its
  // place.
  c.length = kHeld;
  return share(std::move(c));
}

// Panels and labels: opacity for the UI, scale for whatever else carries them.

ClipPtr xpPop() {
  Clip c;
  c.scale.keys = {{0.0f, glm::vec3(1.0f)},
                  {0.06f, glm::vec3(1.35f)},
                  {0.16f, glm::vec3(0.92f)},
                  {0.23f, glm::vec3(1.05f)},
                  {0.3f, glm::vec3(1.0f)}};
  c.opacity.keys = {{0.0f, 1.0f}, {0.04f, 0.6f}, {0.12f, 1.0f}};
  c.length = 0.3f;
  return share(std::move(c));
}

// Pops in by 0.38 s, holds full size until 1 s, then grows, rises and fades. Opacity is 0 at both
// ends, which matches the hidden default state and avoids a flash when the states change.
ClipPtr compAnim() {
  Clip c;
  c.scale.keys = {{0.0f, glm::vec3(0.2f)},  {0.12f, glm::vec3(1.3f)}, {0.22f, glm::vec3(0.9f)},
                  {0.3f, glm::vec3(1.06f)}, {0.38f, glm::vec3(1.0f)}, {1.0f, glm::vec3(1.0f)},
                  {1.3f, glm::vec3(1.15f)}};
  c.opacity.keys = {{0.0f, 0.0f}, {0.08f, 1.0f}, {1.0f, 1.0f}, {1.3f, 0.0f}};
  c.position.keys = {{0.0f, up(0.0f)}, {1.0f, up(0.0f)}, {1.3f, up(0.3f)}};
  return share(std::move(c));
}

ClipPtr store() {
  Clip c;
  c.position.keys = {{0.0f, up(-1.5f)}, {0.28f, up(0.08f)}, {0.4f, up(0.0f)}};
  c.scale.keys = {{0.0f, glm::vec3(0.7f)}, {0.28f, glm::vec3(1.05f)}, {0.4f, glm::vec3(1.0f)}};
  c.opacity.keys = {{0.0f, 0.0f}, {0.2f, 1.0f}};
  return share(std::move(c));
}

ClipPtr juicePop() {
  Clip c;
  c.scale.keys = {{0.0f, glm::vec3(1.0f)},
                  {0.08f, glm::vec3(1.2f)},
                  {0.2f, glm::vec3(0.94f)},
                  {0.32f, glm::vec3(1.04f)},
                  {0.45f, glm::vec3(1.0f)}};
  c.rotation.keys = {
      {0.0f, turnZ(0.0f)}, {0.08f, turnZ(5.0f)}, {0.2f, turnZ(-4.0f)}, {0.32f, turnZ(2.0f)}, {0.45f, turnZ(0.0f)}};
  return share(std::move(c));
}

// Passes no side, so the left clip is used. That suits states whose two clips are the same or do
// not differ in effect.
void addDefault(sf::Animator& animator, std::string_view state) {
  ClipLibrary::shared().addTo(animator, state);
  animator.setDefaultState(std::string(state));
}

}  // namespace

ClipLibrary::ClipLibrary() {
  // Both sides point to one clip, so whichever side a caller asks for makes no difference.
  const auto same = [this](std::string_view state, PlayMode mode, ClipPtr clip) {
    entries_.push_back({state, mode, clip, clip});
  };
  // The mirrored clip has to be made before `left` is moved into the entry. `turns` is false for
  // guns and true for barrels.
  const auto sided = [this](std::string_view state, PlayMode mode, ClipPtr left, bool turns) {
    ClipPtr right = mirrored(left, turns);
    entries_.push_back({state, mode, std::move(left), std::move(right)});
  };
  same(states::kRest, PlayMode::Loop, rest());
  same(states::kHidden, PlayMode::Loop, hidden());
  sided(states::kIdle, PlayMode::Loop, idle(), false);
  sided(states::kHit, PlayMode::Once, hit(), false);
  sided(states::kFreezVibrate, PlayMode::Once, freezVibrate(), false);
  sided(states::kFreezBlast, PlayMode::Once, freezBlast(), false);
  sided(states::kDead, PlayMode::Once, dead(), false);
  // Must stay directly before the entry that follows, which takes its clip from `entries_.back()`.
  // That entry stores the mirrored flip on both sides, so a lookup without a side finds it too.
  sided(states::kLevelUpGun, PlayMode::Once, levelUpGun(), false);
  // The right gun's flip is the left one's, mirrored.
  entries_.push_back({states::kLevelUpGun2, PlayMode::Once, entries_.back().right, entries_.back().right});
  same(states::kHairpin, PlayMode::Once, hairpin());
  same(states::kHairpin2, PlayMode::Once, hairpin());
  sided(states::kBarrelIn, PlayMode::Once, barrelIn(), true);
  sided(states::kBarrelOut, PlayMode::Once, barrelOut(), true);
  same(states::kXpPop, PlayMode::Once, xpPop());
  same(states::kCompAnim, PlayMode::Once, compAnim());
  same(states::kStore, PlayMode::Once, store());
  same(states::kPop, PlayMode::Once, juicePop());
}

// The local static is built on the first call and lives until the program exits; later calls
// return the same object.
const ClipLibrary& ClipLibrary::shared() {
  static const ClipLibrary library;
  return library;
}

// A linear search in which the first match wins. The returned pointer leads into `entries_`, which
// is not changed after construction, so it stays good as long as the library does.
const ClipLibrary::Entry* ClipLibrary::find(std::string_view state) const {
  for (const Entry& e : entries_) {
    if (e.state == state) return &e;
  }
  return nullptr;
}

std::shared_ptr<const sf::AnimationClip> ClipLibrary::clip(std::string_view state, Side side) const {
  const Entry* e = find(state);
  if (!e) return nullptr;
  return side == Side::Left ? e->left : e->right;
}

void ClipLibrary::addTo(sf::Animator& animator, std::string_view state, Side side) const {
  const Entry* e = find(state);
  // Debug builds stop on an unknown state; with asserts off, the animator is left as it was.
  assert(e && "no clip for this state");
  if (!e) return;
  animator.addState(std::string(state), side == Side::Left ? e->left : e->right, e->mode);
}

void addGunStates(sf::Animator& animator, Side side) {
  const ClipLibrary& lib = ClipLibrary::shared();
  // Both guns get the left idle clip. This works because idle moves only in y, so mirroring
  // changes nothing; a sideways move added to it would need the side passed on.
  addDefault(animator, states::kIdle);
  for (const auto state : {states::kHit, states::kFreezVibrate, states::kFreezBlast, states::kDead}) {
    lib.addTo(animator, state, side);
  }
  // Each gun has only its own flip state, so the caller must play the name that fits the side. The
  // side is left out because "levelupgun2" holds the mirrored clip on both sides.
  lib.addTo(animator, side == Side::Left ? states::kLevelUpGun : states::kLevelUpGun2);
}

void addBarrelStates(sf::Animator& animator, Side side) {
  const ClipLibrary& lib = ClipLibrary::shared();
  // Rest is an empty clip, so it needs no side; the two moves after it do, as they mirror both
  // shift and turn.
  addDefault(animator, states::kRest);
  lib.addTo(animator, states::kBarrelIn, side);
  lib.addTo(animator, states::kBarrelOut, side);
}

void addHairpinStates(sf::Animator& animator, Side side) {
  addDefault(animator, states::kRest);
  // The side picks the state name, not the clip: both names carry the same motion.
  ClipLibrary::shared().addTo(animator, side == Side::Left ? states::kHairpin : states::kHairpin2);
}

void addXpCounterStates(sf::Animator& animator) {
  addDefault(animator, states::kRest);
  ClipLibrary::shared().addTo(animator, states::kXpPop);
}

void addComplimentStates(sf::Animator& animator) {
  // The default is hidden rather than rest, so the label stays invisible before its first play.
  addDefault(animator, states::kHidden);
  ClipLibrary::shared().addTo(animator, states::kCompAnim);
}

void addStoreStates(sf::Animator& animator) {
  addDefault(animator, states::kRest);
  ClipLibrary::shared().addTo(animator, states::kStore);
}

void addJuiceBoxStates(sf::Animator& animator) {
  addDefault(animator, states::kRest);
  ClipLibrary::shared().addTo(animator, states::kPop);
}

}  // namespace content
