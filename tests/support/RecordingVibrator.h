#pragma once
#include <cstdint>
#include <vector>

#include "platform/common/Vibrator.h"

namespace sf {

/// Records every requested duration, in order (tests).
class RecordingVibrator final : public Vibrator {
 public:
  /// Appends `milliseconds` to the record, as asked (no filtering).
  void vibrate(std::int64_t milliseconds) override { durations_.push_back(milliseconds); }
  /// Every duration asked for, oldest first.
  [[nodiscard]] const std::vector<std::int64_t>& durations() const { return durations_; }

 private:
  std::vector<std::int64_t> durations_;
};

}  // namespace sf
