#pragma once
#include <cstdint>

namespace sf {

/// Game time of the running app. Stands still while the game is paused.
class Time {
 public:
  /// Seconds of the current frame.
  [[nodiscard]] float delta() const { return delta_; }
  /// Game time in seconds since the app started (pauses excluded).
  [[nodiscard]] double now() const { return now_; }
  /// Period of the fixed step in seconds.
  [[nodiscard]] float fixedDelta() const { return fixedDelta_; }
  /// Number of frames run so far (counts paused frames too).
  [[nodiscard]] std::uint64_t frame() const { return frame_; }

  void setFixedDelta(float seconds) { fixedDelta_ = seconds; }

  /// Longest frame time that counts (for game time and the fixed steps); a longer stall is
  /// clamped to this.
  static constexpr float kMaxFrameTime = 0.25f;
  /// At most this many fixed steps run in one frame.
  static constexpr int kMaxFixedSteps = 8;

 private:
  friend class Engine;
  float delta_ = 0.0f;
  double now_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float fixedDelta_ = 0.02f;
  std::uint64_t frame_ = 0;
};

}  // namespace sf
