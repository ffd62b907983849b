#pragma once
#include <cstdint>

#include "platform/common/Vibrator.h"

struct _SDL_GameController;

namespace sf {

class Log;

/// Desktop haptics: rumbles the first connected game controller through SDL; without one,
/// nothing. The game-controller subsystem is started on the first vibration; when it cannot
/// start, that is logged once and every vibration does nothing.
class SdlVibrator final : public Vibrator {
 public:
  /// Touches no SDL subsystem until the first vibration.
  explicit SdlVibrator(Log& log);
  ~SdlVibrator() override;
  SdlVibrator(const SdlVibrator&) = delete;
  SdlVibrator& operator=(const SdlVibrator&) = delete;

  /// Rumbles the controller at full strength for `milliseconds` (clamped to what SDL takes).
  void vibrate(std::int64_t milliseconds) override;

 private:
  [[nodiscard]] bool ensureController();

  Log& log_;
  bool initTried_ = false;
  bool initOk_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace sf
