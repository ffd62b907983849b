#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace sf {

/// A pointer event in window pixels (origin top left). Mouse and touch alike.
struct PointerEvent {
  enum class Kind : std::uint8_t { Press, Move, Release };
  Kind kind;
  glm::vec2 position;
  std::int32_t pointer = 0;  // 0 for the mouse, the finger index for touch
};

/// A key press (SDL keycode).
struct KeyEvent {
  std::int32_t key;
};

/// Events queued by the runner between frames; handed out at the frame's input phase.
class Input {
 public:
  void queuePointer(PointerEvent e) { pointers_.push_back(e); }
  void queueKey(KeyEvent e) { keys_.push_back(e); }
  /// Queues a press and a release at the same spot (a tap).
  void tap(glm::vec2 position) {
    queuePointer({PointerEvent::Kind::Press, position});
    queuePointer({PointerEvent::Kind::Release, position});
  }
  [[nodiscard]] glm::vec2 pointerPosition() const { return pointerPosition_; }
  void setPointerPosition(glm::vec2 p) { pointerPosition_ = p; }

  std::vector<PointerEvent> takePointers() { return std::exchange(pointers_, {}); }
  std::vector<KeyEvent> takeKeys() { return std::exchange(keys_, {}); }

 private:
  std::vector<PointerEvent> pointers_;
  std::vector<KeyEvent> keys_;
  glm::vec2 pointerPosition_{0.0f};
};

}  // namespace sf
