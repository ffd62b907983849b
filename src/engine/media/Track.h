#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace sf {

/// How a track moves between two keys.
enum class Interpolation : std::uint8_t {
  Linear,  ///< straight blend from one key's value to the next
  Step,    ///< holds each key's value until the next key's time
};

/// One key of a track: a value at a time (seconds, or a fraction of a lifetime).
template <class T>
struct Key {
  float time;
  T value;
};

/// Key-framed values over time. Keys are in ascending time order.
template <class T>
struct Track {
  std::vector<Key<T>> keys;
  Interpolation interpolation = Interpolation::Linear;

  /// True when the track has no keys (it animates nothing).
  [[nodiscard]] bool empty() const { return keys.empty(); }
  /// Time of the last key, 0 for an empty track.
  [[nodiscard]] float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
  /// True when the keys are in ascending time order.
  [[nodiscard]] bool sorted() const {
    return std::is_sorted(keys.begin(), keys.end(), [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
  }
  /// The value at time `t`: the first key's value before it, the last key's after it; `fallback`
  /// for an empty track.
  [[nodiscard]] T sample(float t, T fallback) const {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Key<T>& k) { return v < k.time; });
    const auto prev = next - 1;
    if (interpolation == Interpolation::Step) return prev->value;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
  }
};

}  // namespace sf
