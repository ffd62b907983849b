#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/media/AnimationClip.h"

namespace sf {

/// Whether a state's clip repeats or plays once.
enum class PlayMode : std::uint8_t {
  Loop,  ///< wraps to the start at the end
  Once,  ///< at its end returns to the default state (the default state itself holds its last pose)
};

/// Plays named states, each a shared clip, on its object (advanced in `frameStep`, scaled by
/// `speed`). Transform tracks are offsets: the animator keeps the object's rest placement
/// (its local placement at start-up) and writes rest + offset each frame. When something else
/// moved the object since the animator last wrote it, that move is kept: the rest becomes
/// the new placement minus the offset the animator had applied (for scale: divided by the
/// factor), so game code and the animator add up instead of fighting. When the animator is
/// disabled, the object goes back to its rest placement.
class Animator : public Component {
 public:
  /// Playback rate: 1 normal, 2 twice as fast, 0 freezes (negative counts as 0).
  float speed = 1.0f;

  /// Adds a state; the first added is the default unless `setDefaultState` says otherwise.
  void addState(std::string name, std::shared_ptr<const AnimationClip> clip, PlayMode mode = PlayMode::Loop);
  /// Names the state entered at start-up and after a one-shot ends.
  void setDefaultState(std::string name);
  /// The default state's name.
  [[nodiscard]] const std::string& defaultState() const { return defaultState_; }

  /// Plays a state from its start, unless it is the state already playing (then it goes on
  /// undisturbed). Every request is recorded in `playedStates()`; an unknown name is logged
  /// and changes nothing else.
  void play(std::string_view state);
  /// The state being played (empty before start-up when nothing was asked).
  [[nodiscard]] const std::string& currentState() const;
  /// Seconds into the current state's clip.
  [[nodiscard]] float stateTime() const { return time_; }
  /// True while `state` is current and has not finished (a looping state never finishes).
  [[nodiscard]] bool isPlaying(std::string_view state) const;
  /// Every state passed to `play`, in order, repeats included.
  [[nodiscard]] const std::vector<std::string>& playedStates() const { return played_; }

  /// Takes the rest placement and enters the default state (or the state asked for earlier).
  void startUp() override;
  /// Advances the current state by the frame time times `speed` and writes its pose.
  void frameStep() override;
  /// Puts the object back at its rest placement.
  void disabled() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    PlayMode mode;
  };
  struct Offset {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    [[nodiscard]] bool identity() const;
  };

  [[nodiscard]] int find(std::string_view name) const;
  void enter(int state);
  void advance(float dt);
  void writePose();
  void writeOffset(const Offset& next);

  std::vector<State> states_;
  std::string defaultState_;
  std::vector<std::string> played_;
  int current_ = -1;
  float time_ = 0.0f;
  bool finished_ = false;

  // Rest placement, the offset last applied, and what was last written (to notice outside moves).
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 restScale_{1.0f};
  Offset applied_;
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 writtenScale_{1.0f};
  bool restTaken_ = false;
};

}  // namespace sf
