#include "game/state/SharedState.h"

namespace game {

void resetSharedState() {
  GameManagerShared::values = {};
  controller1Shared::values = {};
  powermoverShared::values = {};
  randomspawnShared::values = {};
  creater1Shared::values = {};
  creater2Shared::values = {};
  RainingmoneyShared::values = {};
  coincollectionShared::values = {};
  xpindicatorShared::values = {};
  unlockbarShared::values = {};
  shopmechanismShared::values = {};
  buygunShared::values = {};
  weatherShared::values = {};
  vibrationShared::values = {};
}

}  // namespace game
