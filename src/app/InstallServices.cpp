/*
 * Fills the engine's registry with the save store, sound, vibrator and ad service, choosing real
 * or silent devices by `windowed`. Code that looks a service up in the registry, as the input
 * router does when built, has to run after this.
 */
#include "app/InstallServices.h"

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/SilentAudioDevice.h"
#include "platform/common/AdService.h"
#include "platform/common/AdSettings.h"
#include "platform/common/DesktopAdService.h"
#include "platform/common/DeviceVibrator.h"
#include "platform/common/SavePath.h"
#include "platform/common/SaveStore.h"
#include "platform/common/Vibrator.h"

namespace app {

namespace {

// A headless run has no phone to buzz, and a record would grow for the whole run.
class NoVibrator final : public sf::Vibrator {
 public:
  void vibrate(std::int64_t /*milliseconds*/) override {}
};

}  // namespace

void installServices(sf::Engine& engine, const Options& options, bool windowed) {
  sf::Log& log = engine.log();
  // A missing path and an empty one are treated alike: both fall to the default folder, and
  // without one to a store in memory, so the run goes on but its progress ends with it.
  std::string savePath = options.savePath.value_or("");
  if (savePath.empty()) {
    if (auto path = sf::defaultSavePath()) {
      savePath = *path;
    } else {
      log.write("no data folder (neither XDG_DATA_HOME nor HOME is set): progress is not kept");
      savePath = std::string(sf::SaveStore::kInMemory);
    }
  }
  engine.services().set<sf::SaveStore>(std::make_unique<sf::SaveStore>(log, savePath));

  if (windowed) {
    engine.services().set<sf::AudioDevice>(sf::openAudioDevice(log));
    engine.services().set<sf::Vibrator>(sf::openDeviceVibrator(log));
  } else {
    engine.services().set<sf::AudioDevice>(
        std::make_unique<sf::SilentAudioDevice>(sf::SilentAudioDevice::Keep::Nothing));
    engine.services().set<sf::Vibrator>(std::make_unique<NoVibrator>());
  }
  // Installed for both kinds of run, so a headless session meets the ads too.
  engine.services().set<sf::AdService>(
      std::make_unique<sf::DesktopAdService>(engine, sf::AdSettings::fromEnvironment(log)));
}

}  // namespace app
