/*
 * Steps through named clips and lays the current clip's pose over the object's rest placement.
 * Each frame advance moves the time, possibly into the default state, then writePose samples the
 * tracks and writeOffset updates the object. startUp must record the rest placement first; until
 * then writeOffset does nothing, though play can already select a state.
 */
#include "engine/media/Animator.h"

#include <cassert>
#include <cmath>

#include "engine/core/AnimatedColor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sf {

namespace {

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat fromEulerDegrees(glm::vec3 deg) {
  const glm::vec3 r = glm::radians(deg);
  // The rightmost factor acts first, so X turns before Y and Y before Z.
  return glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
         glm::angleAxis(r.x, glm::vec3(1, 0, 0));
}

}  // namespace

bool Animator::Offset::identity() const {
  return position == glm::vec3(0.0f) && rotation == kIdentity && scale == glm::vec3(1.0f);
}

void Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip, PlayMode mode) {
  assert(clip && clip->valid() && "a state needs a clip with keys in time order");
  // With asserts compiled out, an empty clip stands in for null, so later code can dereference
  // clip unchecked.
  if (!clip) clip = std::make_shared<const AnimationClip>();
  if (states_.empty() && defaultState_.empty()) defaultState_ = name;
  states_.push_back({std::move(name), std::move(clip), mode});
}

void Animator::setDefaultState(std::string name) { defaultState_ = std::move(name); }

int Animator::find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::play(std::string_view state) {
  played_.emplace_back(state);
  const int i = find(state);
  if (i < 0) {
    log().write("Animator on " + object().name() + ": no state \"" + std::string(state) + "\"");
    return;
  }
  // A finished state passes this test and restarts from time 0.
  if (i == current_ && !finished_) return;
  enter(i);
  writePose();
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ < 0 ? kNone : states_[static_cast<std::size_t>(current_)].name;
}

bool Animator::isPlaying(std::string_view state) const {
  // The index check matters for an empty name, which would otherwise match the empty name returned
  // when no state is current.
  return !finished_ && currentState() == state && current_ >= 0;
}

void Animator::startUp() {
  const SceneObject& o = object();
  restPosition_ = writtenPosition_ = o.localPosition();
  restRotation_ = writtenRotation_ = o.localRotation();
  restScale_ = writtenScale_ = o.localScale();
  applied_ = Offset{};
  restTaken_ = true;
  if (current_ < 0) {
    const int def = find(defaultState_);
    if (def >= 0) enter(def);
  }
  writePose();
}

void Animator::frameStep() {
  advance(deltaTime() * (speed > 0.0f ? speed : 0.0f));
  writePose();
}

void Animator::disabled() { writeOffset(Offset{}); }

void Animator::enter(int state) {
  current_ = state;
  time_ = 0.0f;
  finished_ = false;
}

void Animator::advance(float dt) {
  // Written as a negated comparison so that a NaN step is rejected too.
  if (current_ < 0 || finished_ || !(dt > 0.0f)) return;
  time_ += dt;
  const State& s = states_[static_cast<std::size_t>(current_)];
  const float d = s.clip->duration();
  if (s.mode == PlayMode::Loop) {
    // Keeps the remainder, so 2.5 seconds in a 1-second clip becomes 0.5. A zero-length loop stays
    // at 0.
    time_ = d > 0.0f ? std::fmod(time_, d) : 0.0f;
    return;
  }
  if (time_ < d) return;
  const int def = find(defaultState_);
  if (def < 0 || def == current_) {
    time_ = d;
    finished_ = true;
    return;
  }
  // The time past the end already belongs to the default state.
  const float over = time_ - d;
  // A one-shot of 1 second at 0.9 that advances by 0.3 enters the default state 0.2 seconds in.
  // The recursion goes one level at most, since the default state either loops or stops at its own
  // end.
  enter(def);
  advance(over);
}

void Animator::writePose() {
  if (current_ < 0) return;
  const AnimationClip& clip = *states_[static_cast<std::size_t>(current_)].clip;
  Offset next;
  next.position = clip.position.sample(time_, glm::vec3(0.0f));
  if (!clip.rotation.empty()) next.rotation = fromEulerDegrees(clip.rotation.sample(time_, glm::vec3(0.0f)));
  next.scale = clip.scale.sample(time_, glm::vec3(1.0f));
  writeOffset(next);

  // A clip without these tracks leaves the last colour and opacity as they were.
  if (clip.color.empty() && clip.opacity.empty()) return;
  if (auto* target = object().get<AnimatedColor>()) {
    if (!clip.color.empty()) target->setAnimatedColor(clip.color.sample(time_, glm::vec3(1.0f)));
    if (!clip.opacity.empty()) target->setAnimatedOpacity(clip.opacity.sample(time_, 1.0f));
  }
}

void Animator::writeOffset(const Offset& next) {
  // With no offset before or after, the object is left alone; an outside move is picked up at the
  // next real write.
  if (!restTaken_ || (applied_.identity() && next.identity())) return;
  SceneObject& o = object();
  // A placement that differs from what we wrote was set by someone else: keep their move.
  if (o.localPosition() != writtenPosition_) restPosition_ = o.localPosition() - applied_.position;
  // The written rotation is rest times offset, so multiplying by the offset's conjugate on the
  // right recovers the rest. This holds for unit quaternions only.
  if (o.localRotation() != writtenRotation_) restRotation_ = o.localRotation() * glm::conjugate(applied_.rotation);
  if (o.localScale() != writtenScale_) {
    const glm::vec3 s = o.localScale();
    // With rest 2 and factor 1.5 the animator wrote 3; if other code then sets 6, the rest becomes
    // 4. A zero factor cannot be divided out, so the new scale itself becomes the rest.
    for (int i = 0; i < 3; ++i) restScale_[i] = applied_.scale[i] != 0.0f ? s[i] / applied_.scale[i] : s[i];
  }
  writtenPosition_ = restPosition_ + next.position;
  writtenRotation_ = glm::normalize(restRotation_ * next.rotation);
  writtenScale_ = restScale_ * next.scale;
  o.setLocalPosition(writtenPosition_);
  o.setLocalRotation(writtenRotation_);
  o.setLocalScale(writtenScale_);
  applied_ = next;
}

}  // namespace sf
