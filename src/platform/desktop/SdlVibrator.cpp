/*
 * Turns vibration requests into controller rumble, looking for a controller afresh on each request
 * rather than listening for connection events. A request passes through ensureController, which
 * starts SDL's subsystem once and keeps one open handle between calls.
 */
#include "platform/desktop/SdlVibrator.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/common/DeviceVibrator.h"

namespace sf {

SdlVibrator::SdlVibrator(Log& log) : log_(log) {}

SdlVibrator::~SdlVibrator() {
  // The handle is closed while the subsystem that owns it is still running; the quit then balances
  // only an init that succeeded.
  if (controller_) SDL_GameControllerClose(controller_);
  if (initOk_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlVibrator::ensureController() {
  if (!initTried_) {
    initTried_ = true;
    initOk_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initOk_) log_.write(std::string("vibrator: no game controller support: ") + SDL_GetError());
  }
  if (!initOk_) return false;
  // An unplugged controller's handle stays non-null, so it is dropped here to let the search below
  // run.
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controller_) {
    SDL_GameControllerUpdate();  // picks up controllers plugged in since the last look
    // A failed open leaves the handle null, so the search moves on to the next joystick.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
  }
  return controller_ != nullptr;
}

void SdlVibrator::vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0 || !ensureController()) return;
  // Clamping comes before narrowing: 4294967296 becomes 4294967295, where a bare cast would wrap
  // to 0.
  const auto ms = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, std::numeric_limits<Uint32>::max()));
  // Controllers without rumble answer -1; that is not worth a log line per tap.
  static_cast<void>(SDL_GameControllerRumble(controller_, 0xFFFF, 0xFFFF, ms));
}

// The vibrator keeps a reference to the log, which must outlive it.
std::unique_ptr<Vibrator> openDeviceVibrator(Log& log) { return std::make_unique<SdlVibrator>(log); }

}  // namespace sf
