/*
 * Sends every input down one path: stamp it with the engine's frame and record it, then give it to
 * a covering ad or, failing that, to the engine's queue. Replayed events enter by the same methods
 * as live ones, so they meet the same ad check.
 */
#include "app/InputRouter.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasMapping.h"
#include "platform/common/AdService.h"

namespace app {

namespace {

constexpr std::int32_t kEscape = 27;  // SDLK_ESCAPE

ReplayEvent::Kind eventKind(sf::PointerEvent::Kind k) {
  switch (k) {
    case sf::PointerEvent::Kind::Press: return ReplayEvent::Kind::Press;
    case sf::PointerEvent::Kind::Move: return ReplayEvent::Kind::Move;
    case sf::PointerEvent::Kind::Release: return ReplayEvent::Kind::Release;
  }
  return ReplayEvent::Kind::Press;
}

}  // namespace

InputRouter::InputRouter(sf::Engine& engine, ReplayWriter* recorder) : engine_(engine), recorder_(recorder) {
  // Looked up once, so the ad service must be in the registry before the router is built; later
  // `ads_` stays empty.
  if (auto* service = engine.services().find<sf::AdService>()) ads_.emplace(*service);
}

glm::vec2 InputRouter::toWindow(glm::vec2 canvasPos) const {
  return sf::CanvasMapping(engine_.windowSize()).canvasToWindow(canvasPos);
}

glm::vec2 InputRouter::toCanvas(glm::vec2 windowPos) const {
  return sf::CanvasMapping(engine_.windowSize()).windowToCanvas(windowPos);
}

void InputRouter::record(ReplayEvent e) {
  if (!recorder_) return;
  e.frame = static_cast<std::int64_t>(engine_.time().frame());
  recorder_->write(e);
}

void InputRouter::pointer(sf::PointerEvent::Kind kind, glm::vec2 windowPos, std::int32_t id) {
  ReplayEvent e;
  e.kind = eventKind(kind);
  e.pointer = id;
  // Recorded in canvas units while the game gets window pixels: `replay` maps the point back with
  // the window of its own run, so it lands on the same canvas spot at another window size.
  e.position = toCanvas(windowPos);
  record(e);
  if (ads_ && ads_->covering()) {  // the ad has the screen
    if (kind == sf::PointerEvent::Kind::Press) ads_->press(windowPos, sf::CanvasMapping(engine_.windowSize()));
    return;
  }
  // Reached only with no ad covering; moves and releases under an ad are recorded but dropped.
  engine_.input().queuePointer({kind, windowPos, id});
}

void InputRouter::key(std::int32_t code) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Key;
  e.key = code;
  record(e);
  if (ads_ && ads_->covering()) {
    if (code == kEscape) ads_->back();
    return;
  }
  engine_.input().queueKey({code});
}

void InputRouter::quit() {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Quit;
  record(e);
  quit_ = true;
}

void InputRouter::replay(const ReplayEvent& e) {
  switch (e.kind) {
    case ReplayEvent::Kind::Press: pointer(sf::PointerEvent::Kind::Press, toWindow(e.position), e.pointer); break;
    case ReplayEvent::Kind::Move: pointer(sf::PointerEvent::Kind::Move, toWindow(e.position), e.pointer); break;
    case ReplayEvent::Kind::Release: pointer(sf::PointerEvent::Kind::Release, toWindow(e.position), e.pointer); break;
    case ReplayEvent::Kind::Key: key(e.key); break;
    case ReplayEvent::Kind::Quit: quit(); break;
  }
}

}  // namespace app
