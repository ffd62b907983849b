#pragma once
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "app/AdOverlay.h"
#include "engine/core/Input.h"
#include "harness/Fingers.h"
#include "harness/Replay.h"

namespace sf {
class Engine;
}

namespace app {

/// Where every input of a run goes, whoever makes it (the devices, the autoplay, a replay):
/// a full-screen ad takes presses and the back key, the game gets the rest through the engine's
/// input queue. Each event is recorded first when a recording runs.
class InputRouter final : public Fingers {
 public:
  InputRouter(sf::Engine& engine, ReplayWriter* recorder);

  /// A pointer event at a window pixel.
  void pointer(sf::PointerEvent::Kind kind, glm::vec2 windowPos, std::int32_t id) override;
  /// A key press (SDL keycode); Escape closes a covering ad.
  void key(std::int32_t code);
  /// The player closes the app (the window's close button).
  void quit() override;
  /// Feeds a recorded event as it was made.
  void replay(const ReplayEvent& e);

  [[nodiscard]] bool quitRequested() const { return quit_; }
  /// The ad overlay, when the run has an ad service.
  [[nodiscard]] const AdOverlay* ads() const { return ads_ ? &*ads_ : nullptr; }
  [[nodiscard]] AdOverlay* ads() { return ads_ ? &*ads_ : nullptr; }

  /// Window pixel of a canvas point, and back, for the engine's current window.
  [[nodiscard]] glm::vec2 toWindow(glm::vec2 canvasPos) const override;
  [[nodiscard]] glm::vec2 toCanvas(glm::vec2 windowPos) const;
  [[nodiscard]] glm::vec2 adCloseButton() const override { return AdOverlay::kCloseButton.center(); }

 private:
  void record(ReplayEvent e);

  sf::Engine& engine_;
  ReplayWriter* recorder_;
  std::optional<AdOverlay> ads_;
  bool quit_ = false;
};

}  // namespace app
