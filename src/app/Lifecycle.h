#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace sf {
class CanvasMapping;
class Engine;
class Graphics;
class UiPainter;
}  // namespace sf

namespace app {

/// The app leaving and coming back. Leaving (background, focus lost, minimised, hidden, page
/// hidden) holds the game: game time stops, sounds pause, and the coin balance and high score
/// are saved in one transaction before the handler returns. Coming back shows "tap to continue"
/// over the dimmed field; the first tap or key only resumes. While a full-screen ad covers the
/// game the ad's own pause and screen hold it instead. Quitting saves the same two records.
class Lifecycle {
 public:
  explicit Lifecycle(sf::Engine& engine);
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  void leave();
  /// The player's pause key: holds the game behind the same paused screen as `leave`, which the
  /// next tap or key takes away. False (nothing done) while an ad covers the game or it is held.
  bool pauseByKey();
  /// The player's mute key: silences the sound, or brings it back.
  void toggleMute();
  void comeBack();
  void quit();

  /// A press of pointer `id` from the player; true when it only resumed the game, and then
  /// the rest of that pointer's gesture is taken too (`takeRest`).
  bool takePress(std::int32_t id);
  /// A move or release of pointer `id`; true when it belongs to a press that resumed.
  bool takeRest(std::int32_t id, bool release);
  /// A key from the player; true when it only resumed the game.
  bool takeKey();

  /// Low memory: frees what is rebuilt on demand (the renderer's unused meshes, frame targets
  /// and lists, the idle particle buffers, the converted sounds not playing) and logs one line
  /// saying what went. `graphics` may be null (no window).
  void lowMemory(sf::Graphics* graphics);

  /// The game is held: the frame loop runs no engine frame (the drawing goes on).
  [[nodiscard]] bool holding() const { return held_; }
  /// The paused screen is up: held, and no ad covers the game.
  [[nodiscard]] bool pausedScreenShown() const;
  /// Draws the paused screen when it is up (over the canvas, below nothing).
  void paint(sf::UiPainter& painter, const sf::CanvasMapping& mapping) const;

  /// One SDL event: leaving, coming back and quitting act at once; every other event is left
  /// to the event pump.
  void handle(const SDL_Event& e);
  /// Hands the lifecycle events to `handle` from inside SDL's event delivery (an event watch),
  /// so the save is done before SDL returns to the system; removed with the object.
  void watchSdl();
  /// Stops watching (before the window goes: its closing events are no leaving).
  void unwatchSdl();
  /// Held by the frame loop around each engine frame; a watch called from another thread (a
  /// phone's activity callbacks) waits for the frame to end.
  [[nodiscard]] std::recursive_mutex& frameLock() { return lock_; }

 private:
  static int watch(void* self, SDL_Event* e);
  [[nodiscard]] bool adCovers() const;
  void resume();
  void saveEarnings();

  sf::Engine& engine_;
  std::recursive_mutex lock_;
  std::atomic<bool> held_{false};
  std::optional<std::int32_t> resumingPointer_;
  bool watching_ = false;
};

}  // namespace app
