#include "content/audio/SoundCues.h"

#include "engine/media/AudioSource.h"
#include "game/state/SharedState.h"

namespace content {

void SoundCues::startUp() {
  coins_ = game::coincollectionShared::coins;
  stage_ = game::creater2Shared::difficulty;
}

void SoundCues::frameStep() {
  const std::int32_t coins = game::coincollectionShared::coins;
  // The count-up climbs a coin per fixed step; a bigger jump is the counter taking over the balance.
  if (tick && coins > coins_ && coins - coins_ <= 2) tick->play();
  coins_ = coins;
  const std::int32_t stage = game::creater2Shared::difficulty;
  if (fanfare && stage > stage_) fanfare->play();
  stage_ = stage;
}

}  // namespace content
