/*
 * Steps the engine at one fixed frame time until the frame budget is spent, the game asks to quit,
 * the session is done or a stop signal has come. The handler only stores the signal's number and
 * the loop looks at it between frames, so a frame is never cut short and the caller's work after
 * the loop still runs.
 */
#include "app/Headless.h"

#include <csignal>
#include <cstdint>
#include <string>

#include "app/Session.h"
#include "engine/core/Engine.h"

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // A read or wait under way when one comes goes on; the loops see it at their next turn.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool stopCaught(sf::Engine& engine) {
  static bool said = false;
  if (stopSignal == 0) return false;
  if (!said) engine.log().write(std::string("stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
  said = true;
  return true;
}

bool stopCaught() { return stopSignal != 0; }

int runHeadless(sf::Engine& engine, const Options& options) {
  Session session(engine, nullptr);
  return runHeadless(engine, options, session);
}

int runHeadless(sf::Engine& engine, const Options& options, Session& session) {
  const float dt = options.dt.value_or(1.0f / 60.0f);
  const std::int64_t frames = headlessFrames(options);
  for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
    if (stopCaught(engine)) break;
    session.beforeFrame();
    // Either hook may finish the session: done here means no engine frame follows, done after the
    // frame means no further `beforeFrame`.
    if (session.done()) break;
    engine.frame(dt);
    session.afterFrame();
    if (session.done()) break;
  }
  return 0;
}

}  // namespace app
