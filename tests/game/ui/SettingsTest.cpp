/*
 * Checks the vibration switch, the volume slider and the debug labels on small hand-wired scenes.
 * The scripts pass values between a control and the shared state or the audio device, so a test
 * changes one side, runs a frame or a tap, and reads the other. Results are read from what the
 * fixture records: vibration lengths, played sounds, stored keys and log lines. Shared settings
 * are assigned before the helper is built, because its first frame is the start-up that reads
 * them.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/shooting/vibration.h"
#include "game/state/SharedState.h"
#include "game/ui/debugscript.h"
#include "game/ui/togglescript.h"
#include "game/ui/volumechnager.h"
#include "platform/common/SaveStore.h"
#include "support/GameFixture.h"

namespace {

using game::controller1Shared;
using sftest::GameFixture;
using Durations = std::vector<std::int64_t>;

/// The settings panel's vibration toggle, bound to `togglescript.toggle` as the scene binds it.
struct VibrationToggle {
  // Both pointers refer to objects owned by the fixture's scene, so the helper must not be used
  // after that scene is gone.
  game::togglescript* script = nullptr;
  sf::SceneObject* control = nullptr;

  explicit VibrationToggle(GameFixture& f) {
    f.build([&] {
      auto t = f.add("vibration toggle").ui({540.0f, 960.0f});
      control = &t.object();
      auto& toggle = t.with<sf::Toggle>();
      script = &f.add("settings").with<game::togglescript>();
      script->mytoggle = &toggle;
      // Captures a copy of the script pointer rather than this, so the callback does not depend on
      // the helper's lifetime. The new value is ignored, as toggle() takes no argument.
      toggle.onValueChanged = [s = script](bool) { s->toggle(); };
    });
    f.frame();
  }
  // Reads the control, not the shared flag, so the tests can check that the two agree.
  [[nodiscard]] bool on() const { return script->mytoggle->isOn(); }
};

// The vibrations of a shot, a gun freeze and a fruit burst.
void everyVibration(GameFixture& f) {
  for (std::int64_t ms : {55, 100, 45}) game::vibration::Vibrate(f.engine, ms);
}

TEST(VibrationToggle, StartsFromTheSettingWithoutWritingIt) {
  for (bool setting : {true, false}) {
    SCOPED_TRACE(setting ? "on" : "off");
    GameFixture f;
    controller1Shared::vibrate = setting;
    VibrationToggle t(f);
    EXPECT_EQ(t.on(), setting);
    EXPECT_EQ(controller1Shared::vibrate, setting);
    // Showing the stored setting must not count as a player's switch, which would save the key.
    EXPECT_FALSE(f.store().exists("vibrate"));
  }
}

TEST(VibrationToggle, ThePlayersSwitchCoversEveryVibrationAndIsSavedAtOnce) {
  GameFixture f;
  controller1Shared::vibrate = true;
  VibrationToggle t(f);
  everyVibration(f);
  EXPECT_EQ(f.vibrator().durations(), (Durations{55, 100, 45}));

  f.tap(*t.control);
  EXPECT_FALSE(t.on());
  EXPECT_FALSE(controller1Shared::vibrate);
  ASSERT_TRUE(f.store().exists("vibrate"));
  // The fallback is the opposite of the expected value, so a missing key cannot pass as a saved
  // one.
  EXPECT_FALSE(f.store().load("vibrate", true));
  everyVibration(f);
  // The list grows over the whole test: it stays at three entries while off and reaches six once
  // switched on again.
  EXPECT_EQ(f.vibrator().durations(), (Durations{55, 100, 45})) << "nothing more while off";

  f.tap(*t.control);
  EXPECT_TRUE(controller1Shared::vibrate);
  EXPECT_TRUE(f.store().load("vibrate", false));
  everyVibration(f);
  EXPECT_EQ(f.vibrator().durations(), (Durations{55, 100, 45, 55, 100, 45}));
}

TEST(VibrationToggle, SwitchedOffItStaysOffAfterTheAppRestarts) {
  // Uses the file store because the setting has to be read back after the restart.
  GameFixture f(GameFixture::Store::File);
  controller1Shared::vibrate = true;
  {
    // The inner scope ends the helper before the restart, so its scene pointers cannot be used
    // afterwards.
    VibrationToggle t(f);
    f.tap(*t.control);
  }
  f.restartApp();
  EXPECT_FALSE(f.store().load("vibrate", true));
}

TEST(VibrationToggle, AFailedWriteIsLoggedAndTheSwitchStillHolds) {
  GameFixture f;
  controller1Shared::vibrate = true;
  // A store whose folder cannot be made: every write fails.
  f.engine.services().set<sf::SaveStore>(std::make_unique<sf::SaveStore>(f.engine.log(), "/proc/splatfall/save.db"));
  // Built after the store was replaced, so the tap's save goes to the failing one.
  VibrationToggle t(f);
  f.clearLog();
  f.tap(*t.control);
  EXPECT_FALSE(controller1Shared::vibrate);
  EXPECT_TRUE(f.logged("vibration setting not saved; it holds until the app ends"));
  EXPECT_EQ(f.logLines().back(), "vibration setting not saved; it holds until the app ends");
}

TEST(VibrationToggle, WithoutAStoreTheSwitchIsLogged) {
  GameFixture f;
  controller1Shared::vibrate = true;
  VibrationToggle t(f);
  // Removed only after start-up, so the tap is what meets the missing store. The shared flag must
  // still change.
  f.engine.services().remove<sf::SaveStore>();
  f.tap(*t.control);
  EXPECT_FALSE(controller1Shared::vibrate);
  EXPECT_TRUE(f.logged("vibration setting not saved: no save store"));
}

struct Volume {
  sf::Slider* slider = nullptr;
  sf::AudioSource* beep = nullptr;

  explicit Volume(GameFixture& f) {
    slider = &f.add("volume").with<sf::Slider>(0.0f, 1.0f, 1.0f);
    f.add("volume changer").with<game::volumechnager>().slider = slider;
    // The sound lets a test see the volume a play actually starts with, beside the device's own
    // setting.
    beep = &f.add("beep").with<sf::AudioSource>(GameFixture::sound("beep"));
  }
};

TEST(VolumeSlider, TheSliderValueIsTheMasterVolumeOfTheNextFrame) {
  GameFixture f;
  Volume v(f);
  f.frame();
  for (float value : {0.3f, 0.0f, 0.75f}) {
    v.slider->setValue(value);
    // The slider value reaches the device during a frame, so the checks must come after one. The 0
    // in the list confirms that full silence is passed on like other values.
    f.frame();
    EXPECT_FLOAT_EQ(f.audio().masterVolume(), value);
    v.beep->play();
    EXPECT_FLOAT_EQ(f.audio().plays().back().masterVolume, value);
  }
}

TEST(VolumeSlider, ANonFiniteValueKeepsTheLastVolume) {
  GameFixture f;
  Volume v(f);
  v.slider->setValue(0.4f);
  // This frame sets 0.4 as the last good volume, which the NaN must then leave in place.
  f.frame();
  v.slider->setValue(std::numeric_limits<float>::quiet_NaN());
  f.frame();
  EXPECT_FLOAT_EQ(f.audio().masterVolume(), 0.4f);
  v.beep->play();
  EXPECT_FLOAT_EQ(f.audio().plays().back().masterVolume, 0.4f);
}

TEST(DebugLabels, ShowTheCoinAwardAndTheGunNumberAndLeaveTheThirdAlone) {
  GameFixture f;
  auto& d = f.add("debug").with<game::debugscript>();
  d.a = &f.add("a").with<sf::Label>("a");
  d.b = &f.add("b").with<sf::Label>("b");
  d.c = &f.add("c").with<sf::Label>("keep");
  f.frame();
  // Needs the shared award to be 30 and the gun number 0 when the test begins.
  EXPECT_EQ(d.a->text, "fil value 30");
  EXPECT_EQ(d.b->text, "spawnobj 0");
  EXPECT_EQ(d.c->text, "keep");

  // Changed after the labels were first written, so the next frame must read the shared values
  // again.
  game::coincollectionShared::coinIncr = 43;
  game::shopmechanismShared::gunNo = 3;
  f.frame();
  EXPECT_EQ(d.a->text, "fil value 43");
  EXPECT_EQ(d.b->text, "spawnobj 3");
}

}  // namespace
