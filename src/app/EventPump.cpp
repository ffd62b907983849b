/*
 * Takes events from SDL and routes them to the window, the lifecycle and the session's input.
 * poll() and waitWhileHidden() both pass events to handle(), and a false from it means quit and is
 * handed on to the caller. Pointer and most key events go first to the lifecycle, which may be
 * absent and may consume them, and reach the game only while devices play. The mouse is pointer 0
 * and fingers count from 1, so they cannot collide.
 */
#include "app/EventPump.h"

#include "app/Headless.h"
#include "app/Lifecycle.h"
#include "app/Session.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"

namespace app {

namespace {

constexpr SDL_Keycode kOverlayKey = SDLK_F3;
constexpr SDL_Keycode kFullscreenKey = SDLK_F11;
constexpr SDL_Keycode kMuteKey = SDLK_m;

}  // namespace

bool EventPump::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Quitting returns at once and leaves later events in the queue.
    if (!handle(e)) return false;
  }
  return true;
}

bool EventPump::waitWhileHidden() {
  while (hidden_) {
    // Awake now and then: a stop signal wakes no event wait.
    if (stopCaught()) return false;
    SDL_Event e;
    // Zero means that no event came within 250 ms; e is then unset and must not be handled, and
    // the loop returns to the stop check.
    if (SDL_WaitEventTimeout(&e, 250) != 0 && !handle(e)) return false;
  }
  return true;
}

glm::vec2 EventPump::toPixels(float x, float y) const {
  const glm::vec2 window(context_.windowSize());
  const glm::vec2 drawable(context_.drawableSize());
  // Mouse positions come in window units, which differ from pixels on high-density screens: with a
  // window 800 wide and a drawable of 1600, x = 100 becomes 200. An empty window uses scale 1 to
  // avoid dividing by zero.
  const glm::vec2 scale = window.x > 0 && window.y > 0 ? drawable / window : glm::vec2(1.0f);
  return glm::vec2(x, y) * scale;
}

// Maps SDL's finger ids to small numbers, the slot plus one. Freed slots are reused before the
// list grows: with fingers 1 and 2 down, lifting the first lets the next finger become 1. An
// unknown finger gives -1 unless allocate is set.
std::int32_t EventPump::fingerIndex(SDL_FingerID id, bool allocate) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == id) return static_cast<std::int32_t>(i + 1);
  }
  if (!allocate) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == kFree) {
      fingers_[i] = id;
      return static_cast<std::int32_t>(i + 1);
    }
  }
  fingers_.push_back(id);
  return static_cast<std::int32_t>(fingers_.size());
}

void EventPump::pointer(sf::PointerEvent::Kind kind, glm::vec2 pos, std::int32_t id) {
  if (lifecycle_) {
    // The player's tap on the paused screen resumes, whoever plays, and is no shot.
    const bool press = kind == sf::PointerEvent::Kind::Press;
    if (press ? lifecycle_->takePress(id) : lifecycle_->takeRest(id, kind == sf::PointerEvent::Kind::Release)) return;
  }
  // When devices do not play, the event ends here, though the lifecycle has already seen it.
  if (session_.devicesPlay()) session_.input().pointer(kind, pos, id);
}

bool EventPump::handle(const SDL_Event& e) {
  using Kind = sf::PointerEvent::Kind;
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_APP_WILLENTERBACKGROUND: hidden_ = true; break;
    case SDL_APP_DIDENTERFOREGROUND: hidden_ = false; break;
    case SDL_APP_LOWMEMORY:
      // Here, not in the event watch: the renderer's GL calls belong to this thread.
      if (lifecycle_) lifecycle_->lowMemory(&graphics_);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) hidden_ = true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; accepting them would deliver a
      // touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      pointer(Kind::Press, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is hovering and is not passed on.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      pointer(Kind::Move, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      pointer(Kind::Release, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      const glm::vec2 drawable(context_.drawableSize());
      const glm::vec2 pos(e.tfinger.x * drawable.x, e.tfinger.y * drawable.y);
      // Only a finger going down may take a slot, so a move or lift whose press was not seen is
      // dropped below.
      const std::int32_t id = fingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) pointer(Kind::Press, pos, id);
      if (e.type == SDL_FINGERMOTION) pointer(Kind::Move, pos, id);
      if (e.type == SDL_FINGERUP) {
        pointer(Kind::Release, pos, id);
        // The slot is freed after the release is delivered, because the release still needs its
        // number.
        fingers_[static_cast<std::size_t>(id - 1)] = kFree;
      }
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      SDL_Keycode key = e.key.keysym.sym;
      // Fullscreen and overlay keys come before the lifecycle, so it cannot consume them.
      if (key == kFullscreenKey) {
        context_.toggleFullscreen();
        break;
      }
      if (key == kOverlayKey) {
        graphics_.setOverlayVisible(!graphics_.overlayVisible());
        break;
      }
      if (lifecycle_ && lifecycle_->takeKey()) break;
      if (lifecycle_ && key == kMuteKey) {
        lifecycle_->toggleMute();
        break;
      }
      // If the lifecycle declines to pause, the key falls through to the game.
      if (lifecycle_ && (key == SDLK_p || key == SDLK_ESCAPE) && lifecycle_->pauseByKey()) break;
      // Translated after the pause test, so the back button does not pause here but reaches the
      // game as Escape.
      if (key == SDLK_AC_BACK) key = SDLK_ESCAPE;  // the phone's back button
      if (session_.devicesPlay()) session_.input().key(static_cast<std::int32_t>(key));
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace app
