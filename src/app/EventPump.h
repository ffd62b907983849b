#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace sf {
class GlContext;
class Graphics;
}  // namespace sf

namespace app {

class Lifecycle;
class Session;

/// Turns SDL events into pointer and key events in drawable pixels for the session's input
/// router; while the autoplay or a replay plays, only the window's own keys and its close work.
/// The desktop window and the browser's canvas share it. With a `lifecycle`, the tap or key
/// that resumes a paused game goes no further, and a low-memory event frees the caches.
class EventPump {
 public:
  EventPump(Session& session, sf::GlContext& context, sf::Graphics& graphics, Lifecycle* lifecycle = nullptr)
      : session_(session), context_(context), graphics_(graphics), lifecycle_(lifecycle) {}

  /// Handles the queued events; false once the window was closed.
  bool poll();

  [[nodiscard]] bool hidden() const { return hidden_; }

  /// Blocks while the window is minimized or the app is in the background; false on quit.
  bool waitWhileHidden();

 private:
  [[nodiscard]] glm::vec2 toPixels(float x, float y) const;
  std::int32_t fingerIndex(SDL_FingerID id, bool allocate);
  void pointer(sf::PointerEvent::Kind kind, glm::vec2 pos, std::int32_t id);
  bool handle(const SDL_Event& e);

  static constexpr SDL_FingerID kFree = -1;
  Session& session_;
  sf::GlContext& context_;
  sf::Graphics& graphics_;
  Lifecycle* lifecycle_;
  std::vector<SDL_FingerID> fingers_;
  bool mouseDown_ = false;
  bool hidden_ = false;
};

}  // namespace app
