/*
 * Feeds a run's input around each engine frame and tells when to stop. beforeFrame hands over
 * replay events, afterFrame lets the stats and then the autoplay see the result, and done is asked
 * afterwards.
 */
#include "app/Session.h"

#include "engine/core/Engine.h"
#include "harness/LevelStats.h"

namespace app {

Session::Session(sf::Engine& engine, ReplayWriter* recorder) : engine_(engine), input_(engine, recorder) {}

Session::Session(sf::Engine& engine, ReplayWriter* recorder, Autoplay autoplay)
    : engine_(engine), input_(engine, recorder), autoplay_(std::move(autoplay)) {}

Session::Session(sf::Engine& engine, ReplayWriter* recorder, Replay replay, bool bounded)
    : engine_(engine), input_(engine, recorder), replay_(std::move(replay)), bounded_(bounded) {}

void Session::beforeFrame() {
  if (!replay_) return;
  const auto frames = static_cast<std::int64_t>(engine_.time().frame());
  // Relies on events sorted by frame, as a later one waits behind the first not yet due. A quit
  // request holds back the rest.
  while (next_ < replay_->events.size() && replay_->events[next_].frame <= frames && !input_.quitRequested()) {
    input_.replay(replay_->events[next_++]);
  }
}

void Session::afterFrame() {
  if (stats_) stats_->afterFrame(engine_);
  if (autoplay_) autoplay_->afterFrame(engine_, input_);
}

bool Session::done() const {
  if (input_.quitRequested()) return true;
  return replay_ && !bounded_ && replay_->endFrame &&
         static_cast<std::int64_t>(engine_.time().frame()) >= *replay_->endFrame;
}

}  // namespace app
