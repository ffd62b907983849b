/*
 * Checks the animation clips in two stages: first as bare data, then played by an animator on an
 * object. The data tests sample tracks at chosen times and compare them with a neutral pose and
 * between the left and right sides. The playing tests let the content helpers fill an animator,
 * run frames, and watch placement, label opacity and current state. Both stages rest on one split:
 * a one-shot either returns to the default state or holds its last pose, and a held clip is known
 * by its infinite duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/anim/ClipLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

using content::ClipLibrary;
using content::Side;
using sf::PlayMode;

namespace {

// `held` is kept apart from `mode` because both kinds of one-shot are PlayMode::Once; what differs
// is whether the clip's duration is infinite.
struct StateCase {
  std::string_view state;
  PlayMode mode;
  bool held;  // a one-shot that keeps its last pose
};

// Every animation state the game plays.
constexpr StateCase kContract[] = {
    {"hit", PlayMode::Once, false},        {"hairpin", PlayMode::Once, false},
    {"hairpin2", PlayMode::Once, false},   {"freezvibrate", PlayMode::Once, false},
    {"freezblast", PlayMode::Once, false}, {"dead", PlayMode::Once, true},
    {"xppop", PlayMode::Once, false},      {"store", PlayMode::Once, false},
    {"idle", PlayMode::Loop, false},       {"companim", PlayMode::Once, false},
    {"barrelin", PlayMode::Once, false},   {"barrel out", PlayMode::Once, true},
    {"levelupgun", PlayMode::Once, false}, {"levelupgun2", PlayMode::Once, false},
    {"pop", PlayMode::Once, false},
};

// Neutral means no offset, whole turns, unit scale, full opacity and white. Small tolerances
// absorb the rounding of interpolated keys.
bool isRest(const sf::AnimationClip& c, float t) {
  const glm::vec3 p = c.position.sample(t, glm::vec3(0.0f));
  const glm::vec3 r = c.rotation.sample(t, glm::vec3(0.0f));
  const glm::vec3 s = c.scale.sample(t, glm::vec3(1.0f));
  const float o = c.opacity.sample(t, 1.0f);
  const glm::vec3 col = c.color.sample(t, glm::vec3(1.0f));
  const auto fullTurns = [](glm::vec3 deg) {
    for (int i = 0; i < 3; ++i) {
      // std::remainder gives the signed distance to the nearest multiple of 360, so 720 gives 0
      // and passes while 350 gives -10 and fails. A spin that ends after whole turns thus counts
      // as rest.
      if (std::abs(std::remainder(deg[i], 360.0f)) > 1e-3f) return false;
    }
    return true;
  };
  return glm::length(p) < 1e-4f && fullTurns(r) && glm::length(s - glm::vec3(1.0f)) < 1e-4f &&
         std::abs(o - 1.0f) < 1e-4f && glm::length(col - glm::vec3(1.0f)) < 1e-4f;
}

// The longest keyed time of the clip (a held clip's length is endless).
float lastKey(const sf::AnimationClip& c) {
  // Sample times are fractions of this value. duration() would not do, since for a held clip it is
  // infinite.
  return std::max(
      {c.position.endTime(), c.rotation.endTime(), c.scale.endTime(), c.color.endTime(), c.opacity.endTime()});
}

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: 0.7071 gives 45, then 90 degrees. abs is there because q and -q are the same rotation,
// and min keeps rounding above 1 from making acos return NaN.
float angleBetween(glm::quat a, glm::quat b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

}  // namespace

TEST(ClipLibrary, EveryStateHasAnOrderedClipThatAnimatesSomethingOnBothSides) {
  const ClipLibrary& lib = ClipLibrary::shared();
  for (const StateCase& c : kContract) {
    SCOPED_TRACE(std::string(c.state));
    const ClipLibrary::Entry* e = lib.find(c.state);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mode, c.mode);
    for (const Side side : {Side::Left, Side::Right}) {
      const auto clip = lib.clip(c.state, side);
      ASSERT_NE(clip, nullptr);
      EXPECT_TRUE(clip->valid());
      EXPECT_EQ(std::isinf(clip->duration()), c.held);
      const float end = lastKey(*clip);
      ASSERT_GT(end, 0.0f);
      bool moves = false;
      // Looks at the 19 inner points from 1/20 to 19/20 of the clip. The ends are left out because
      // a clip may well be at rest there.
      for (int i = 1; i < 20; ++i) moves = moves || !isRest(*clip, end * static_cast<float>(i) / 20.0f);
      EXPECT_TRUE(moves);
      // Loops and returning one-shots meet the rest pose at their end, so nothing jumps.
      if (!c.held && c.state != "companim") {
        // The compliment is exempt because its default state is hidden, not the neutral pose, so
        // its clip need not end there.
        EXPECT_TRUE(isRest(*clip, end));
      }
    }
  }
  EXPECT_EQ(lib.find("no such state"), nullptr);
  EXPECT_EQ(lib.clip("no such state"), nullptr);
}

TEST(ClipLibrary, RightPartsMirrorTheLeftOnes) {
  const ClipLibrary& lib = ClipLibrary::shared();
  struct Case {
    std::string_view leftState;
    std::string_view rightState;
    float at;
    // Whether the z turn changes sign between the sides. The right gun itself stands turned half
    // round y, which already mirrors a local z turn as seen from the front, so the gun clips keep
    // the sign; the barrels are not turned, so theirs flips.
    bool turnsMirror;
  };
  // The level-up hop has a state name for each side, while the other states share one name and
  // differ by the side asked for.
  const Case cases[] = {
      {"levelupgun", "levelupgun2", 0.55f, false},
      {"hit", "hit", 0.03f, false},
      {"dead", "dead", 0.65f, false},
      {"barrel out", "barrel out", 0.9f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.leftState));
    const auto left = lib.clip(c.leftState, Side::Left);
    const auto right = lib.clip(c.rightState, Side::Right);
    const glm::vec3 pl = left->position.sample(c.at, glm::vec3(0.0f));
    const glm::vec3 pr = right->position.sample(c.at, glm::vec3(0.0f));
    // Without an offset here the mirror check below would hold trivially, as 0 equals -0.
    EXPECT_NE(pl.x, 0.0f);
    EXPECT_FLOAT_EQ(pr.x, -pl.x);
    EXPECT_FLOAT_EQ(pr.y, pl.y);
    const float zl = left->rotation.sample(c.at, glm::vec3(0.0f)).z;
    const float zr = right->rotation.sample(c.at, glm::vec3(0.0f)).z;
    EXPECT_FLOAT_EQ(zr, c.turnsMirror ? -zl : zl);
  }
  // The left gun hops towards the middle (right), the left barrel flies off outward (left).
  EXPECT_GT(lib.clip("levelupgun")->position.sample(0.55f, glm::vec3(0.0f)).x, 0.0f);
  // The mirror checks would also pass with the two sides swapped, so these signs fix which way
  // each side goes.
  EXPECT_LT(lib.clip("barrel out", Side::Left)->position.sample(0.9f, glm::vec3(0.0f)).x, 0.0f);
}

namespace {

struct HelperCase {
  const char* name;
  std::function<void(sf::Animator&)> add;
  std::string_view defaultState;
  // Played in this order on one animator. A held state has to be last or be followed by one that
  // replaces it, as "dead" is by "idle", because it does not return to the default by itself.
  std::vector<std::string_view> states;
  bool turned;  // the object's rest placement is turned half round y, like the right gun
};

std::vector<HelperCase> helperCases() {
  return {
      {"left gun",
       [](sf::Animator& a) { content::addGunStates(a, Side::Left); },
       "idle",
       {"hit", "freezvibrate", "freezblast", "levelupgun", "dead", "idle"},
       false},
      {"right gun",
       [](sf::Animator& a) { content::addGunStates(a, Side::Right); },
       "idle",
       {"hit", "freezvibrate", "freezblast", "levelupgun2", "dead", "idle"},
       true},
      {"left barrel",
       [](sf::Animator& a) { content::addBarrelStates(a, Side::Left); },
       "rest",
       {"barrelin", "barrel out"},
       false},
      {"right barrel",
       [](sf::Animator& a) { content::addBarrelStates(a, Side::Right); },
       "rest",
       {"barrelin", "barrel out"},
       false},
      {"left hairpin", [](sf::Animator& a) { content::addHairpinStates(a, Side::Left); }, "rest", {"hairpin"}, false},
      {"right hairpin", [](sf::Animator& a) { content::addHairpinStates(a, Side::Right); }, "rest", {"hairpin2"}, true},
      {"xp counter", content::addXpCounterStates, "rest", {"xppop"}, false},
      {"compliment", content::addComplimentStates, "hidden", {"companim"}, false},
      {"store", content::addStoreStates, "rest", {"store"}, false},
      {"juice box", content::addJuiceBoxStates, "rest", {"pop"}, false},
  };
}

}  // namespace

TEST(ClipLibrary, HelpersGiveEachPartItsStatesAndOneShotsReturnToTheDefault) {
  for (const HelperCase& h : helperCases()) {
    SCOPED_TRACE(h.name);
    sftest::EngineFixture f;
    auto& obj = f.add(h.name);
    // A placement away from the origin shows whether clips move the object relative to its rest;
    // one that wrote absolute positions would fail the return check.
    const glm::vec3 restPos{1.5f, -2.0f, 0.3f};
    const glm::quat restRot = h.turned ? glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    obj.setLocalPosition(restPos);
    obj.setLocalRotation(restRot);
    auto& label = obj.add<sf::Label>("x");
    auto& anim = obj.add<sf::Animator>();
    h.add(anim);
    f.frame();
    EXPECT_EQ(anim.defaultState(), h.defaultState);
    EXPECT_EQ(anim.currentState(), h.defaultState);

    // Within `slack` of the rest placement (in units, and degrees for the turn).
    const auto atRest = [&](float slack) {
      // One slack serves two units: 0.05 allows 0.05 units and 2 degrees. Scale has its own fixed
      // tolerance.
      return glm::length(obj.localPosition() - restPos) <= slack &&
             angleBetween(obj.localRotation(), restRot) <= slack * 40.0f &&
             glm::length(obj.localScale() - glm::vec3(1.0f)) < 1e-3f;
    };
    const float settled = h.defaultState == "idle" ? 0.05f : 1e-4f;  // idle bobs a little
    // Read after the first frame, so it is the opacity the default state gives: 0 for the hidden
    // compliment, not the label's own starting value.
    const float restOpacity = label.opacity;
    for (const std::string_view state : h.states) {
      SCOPED_TRACE(std::string(state));
      const auto* entry = ClipLibrary::shared().find(state);
      ASSERT_NE(entry, nullptr);
      anim.play(state);
      EXPECT_EQ(anim.currentState(), state);
      // Something shows within the clip's first half.
      const float end = lastKey(*entry->left);
      bool shown = false;
      for (float t = 0.0f; t < end * 0.5f; t += sftest::EngineFixture::kDt) {
        f.frame();
        // Opacity is compared separately because atRest covers just position, turn and scale, and
        // a clip may do no more than fade.
        shown = shown || !atRest(1e-4f) || label.opacity != restOpacity;
      }
      EXPECT_TRUE(shown);
      // Half the clip has already run, so this goes well past the last key and leaves time to fall
      // back to the default.
      f.step(end + 0.5f);
      if (entry->mode == PlayMode::Loop) {
        EXPECT_EQ(anim.currentState(), state);
      } else if (std::isinf(ClipLibrary::shared().clip(state)->duration())) {
        // Five more seconds would expose a held pose that lets go late. The wide slack then asks
        // for a clear difference: over 0.1 units, over 4 degrees or a changed scale.
        f.step(5.0f);
        EXPECT_TRUE(anim.isPlaying(state)) << "a held pose lets go";
        EXPECT_FALSE(atRest(0.1f));
      } else {
        EXPECT_EQ(anim.currentState(), h.defaultState) << "a one-shot stays";
        // The default state is running again by now, so an idle gun is granted its bob while other
        // parts must be back almost exactly.
        EXPECT_TRUE(atRest(settled));
        EXPECT_FLOAT_EQ(label.opacity, restOpacity);
      }
    }
    EXPECT_EQ(anim.playedStates().size(), h.states.size());
  }
}

TEST(ClipLibrary, TheComplimentIsHiddenUntilItPopsInAndHiddenAgainAfter) {
  sftest::EngineFixture f;
  auto& obj = f.add("compliment");
  auto& label = obj.add<sf::Label>("NICE SHOT !");
  auto& anim = obj.add<sf::Animator>();
  content::addComplimentStates(anim);
  f.frame();
  EXPECT_FLOAT_EQ(label.opacity, 0.0f);
  anim.play("companim");
  f.step(0.3f);
  EXPECT_FLOAT_EQ(label.opacity, 1.0f);
  EXPECT_GT(obj.localScale().x, 0.9f);
  // 1.5 seconds have now passed since play, enough for the clip to end and the hidden state to
  // return.
  f.step(1.2f);
  EXPECT_EQ(anim.currentState(), "hidden");
  EXPECT_FLOAT_EQ(label.opacity, 0.0f);
}

TEST(ClipLibrary, ADeadGunComesBackWhenIdlePlays) {
  sftest::EngineFixture f;
  auto& obj = f.add("gun");
  auto& anim = obj.add<sf::Animator>();
  content::addGunStates(anim, Side::Left);
  f.frame();
  anim.play("dead");
  f.step(2.0f);
  EXPECT_LT(obj.localPosition().y, -0.4f);
  anim.play("idle");
  // A single frame is all idle gets: it has to replace the held pose at once, not climb back
  // slowly from below -0.4.
  f.frame();
  EXPECT_EQ(anim.currentState(), "idle");
  EXPECT_GT(obj.localPosition().y, -0.06f);
}
