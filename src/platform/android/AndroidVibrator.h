#pragma once
#include <cstdint>
#include <string>

#include "platform/common/Vibrator.h"

namespace sf {

/// Android haptics through the activity's vibrator service. Built only for Android.
class AndroidVibrator final : public Vibrator {
 public:
  /// `playerClass` is the JNI name of the class whose static `currentActivity` holds the
  /// running activity (a setting of the Android build, e.g. "org/example/Player").
  explicit AndroidVibrator(std::string playerClass);

  /// Calls `vibrate(long)` on the activity's "vibrator" system service; Java exceptions are
  /// cleared and the call is dropped.
  void vibrate(std::int64_t milliseconds) override;

 private:
  std::string playerClass_;
};

}  // namespace sf
