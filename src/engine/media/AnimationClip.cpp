/*
 * Treats a clip's five tracks as one: a positive length overrides the key times, even when shorter
 * than the last key.
 */
#include "engine/media/AnimationClip.h"

#include <algorithm>

namespace sf {

float AnimationClip::duration() const {
  if (length > 0.0f) return length;
  return std::max({position.endTime(), rotation.endTime(), scale.endTime(), color.endTime(), opacity.endTime()});
}

bool AnimationClip::valid() const {
  return position.sorted() && rotation.sorted() && scale.sorted() && color.sorted() && opacity.sorted();
}

}  // namespace sf
