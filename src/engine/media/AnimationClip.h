#pragma once
#include <glm/vec3.hpp>

#include "engine/media/Track.h"

namespace sf {

/// Key-framed motion and colour, supplied as data by the content code and shared between
/// animators (hold it as `std::shared_ptr<const AnimationClip>`). Transform tracks are offsets
/// from the object's rest placement (see `Animator`); empty tracks animate nothing.
struct AnimationClip {
  /// Added to the rest local position (parent space).
  Track<glm::vec3> position;
  /// Euler degrees (X, then Y, then Z about the fixed axes), applied after the rest local rotation.
  Track<glm::vec3> rotation;
  /// Factors on the rest local scale (1, 1, 1 leaves it).
  Track<glm::vec3> scale;
  /// Linear RGB written to the object's `AnimatedColor`.
  Track<glm::vec3> color;
  /// Opacity 0..1 written to the object's `AnimatedColor`.
  Track<float> opacity;
  /// Seconds of the clip; 0 means the time of its last key.
  float length = 0.0f;

  /// Seconds of the clip: `length` when set, else the latest key of any track.
  [[nodiscard]] float duration() const;
  /// True when every track's keys are in ascending time order.
  [[nodiscard]] bool valid() const;
};

}  // namespace sf
