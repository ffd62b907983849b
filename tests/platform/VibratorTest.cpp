/*
 * Checks the recording fake, then the SDL vibrator against a virtual joystick, so no hardware is
 * needed. VirtualPad's rumble callback fills a list, which the controller test compares with what
 * it asked the vibrator for. The last test attaches no pad and looks at log lines and subsystem
 * state instead.
 */
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/desktop/SdlVibrator.h"
#include "support/RecordingVibrator.h"

namespace {

TEST(Vibrator, TheRecorderKeepsEveryDurationInOrder) {
  sf::RecordingVibrator recorder;
  sf::Vibrator& vibrator = recorder;
  // The 0 and the repeated 40 show that nothing is dropped or merged; 5000000000 does not fit in
  // 32 bits, so a narrower type on the way would change it.
  for (std::int64_t ms : std::vector<std::int64_t>{40, 0, 250, 40, 5000000000LL}) vibrator.vibrate(ms);
  EXPECT_EQ(recorder.durations(), (std::vector<std::int64_t>{40, 0, 250, 40, 5000000000LL}));
}

using Rumble = std::pair<Uint16, Uint16>;

// A controller made by SDL itself (a virtual joystick) that records the rumble it is asked for.
class VirtualPad {
 public:
  VirtualPad() {
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    // SDL passes this pointer to each rumble call, so the list must stay at one address while the
    // pad is attached; the deleted copy operations keep it there.
    desc.userdata = &rumbles_;
    desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
      static_cast<std::vector<Rumble>*>(userdata)->emplace_back(low, high);
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ok_ = index_ >= 0;
  }
  ~VirtualPad() {
    // Detaching comes before the subsystem shuts down; the index is still negative when the attach
    // failed or never ran.
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const std::vector<Rumble>& rumbles() const { return rumbles_; }

 private:
  bool ok_ = false;
  int index_ = -1;
  std::vector<Rumble> rumbles_;
};

TEST(Vibrator, OnDesktopTheFirstControllerRumblesForTheDurationThenStops) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  sf::SdlVibrator vibrator(log);
  vibrator.vibrate(0);
  vibrator.vibrate(-3);
  EXPECT_TRUE(pad.rumbles().empty()) << "no duration, no rumble";

  vibrator.vibrate(30);
  ASSERT_EQ(pad.rumbles(), (std::vector<Rumble>{{0xFFFF, 0xFFFF}}));
  // SDL ends the rumble itself once the duration has passed, on a controller update.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // A 30 ms rumble takes about six rounds of 5 ms; the three-second limit keeps a missing stop
  // from hanging the test.
  while (pad.rumbles().size() < 2 && std::chrono::steady_clock::now() < giveUp) {
    SDL_GameControllerUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(pad.rumbles(), (std::vector<Rumble>{{0xFFFF, 0xFFFF}, {0, 0}}));
  EXPECT_TRUE(lines.lines().empty());
}

TEST(Vibrator, OnDesktopWithoutAControllerNothingHappens) {
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  {
    // The inner scope destroys the vibrator before SDL_WasInit is asked below.
    sf::SdlVibrator vibrator(log);
    for (int i = 0; i < 3; ++i) vibrator.vibrate(100);
  }
  EXPECT_LE(lines.lines().size(), 1u) << "a missing subsystem is told once, not per vibration";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "the subsystem it started is shut again";
}

}  // namespace
