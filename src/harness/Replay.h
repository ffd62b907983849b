#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

/// One input event of a run, as the input router saw it. Positions are canvas units (the
/// 1080x1920 portrait frame), so a replay does not depend on the window's size.
struct ReplayEvent {
  enum class Kind : std::uint8_t { Press, Move, Release, Key, Quit };
  /// Frames completed when the event arrived: it is handed to the engine before frame `frame + 1`.
  std::int64_t frame = 0;
  Kind kind = Kind::Press;
  std::int32_t pointer = 0;
  glm::vec2 position{0.0f};
  std::int32_t key = 0;
  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

/// A parsed replay file: the run's seed and frame time, its events in order and the frame it ended at.
struct Replay {
  std::optional<std::uint64_t> seed;
  std::optional<float> dt;
  std::vector<ReplayEvent> events;
  std::optional<std::int64_t> endFrame;
};

/// The replay, or the error to print: "FILE:LINE: what is wrong".
struct ReplayLoad {
  Replay replay;
  std::string error;
  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Parses replay text; `name` names the file in errors.
[[nodiscard]] ReplayLoad parseReplay(const std::string& text, const std::string& name);
/// Reads and parses a replay file line by line: a line over 4096 bytes or a file over 64 MiB
/// (an endless stream) is refused at that line; a folder cannot be read.
[[nodiscard]] ReplayLoad loadReplay(const std::string& path);

/// Writes a replay file as the run goes: a header, one line per event (flushed), and the end line.
class ReplayWriter {
 public:
  /// Opens `path` for writing and writes the header; nullptr (and `error`) when it cannot be
  /// created or written.
  static std::unique_ptr<ReplayWriter> open(const std::string& path, std::uint64_t seed, float dt, std::string& error);
  struct Token {};
  ReplayWriter(Token, std::FILE* file) : file_(file) {}
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  void write(const ReplayEvent& e);
  /// Writes the end line; later events are dropped.
  void finish(std::int64_t frames);
  /// False once a line could not be written whole (a full disk): the file lacks events.
  [[nodiscard]] bool complete() const { return complete_; }

 private:
  bool flush();

  std::FILE* file_;
  bool finished_ = false;
  bool complete_ = true;
};

/// One event as a line of the file (no newline).
[[nodiscard]] std::string formatEvent(const ReplayEvent& e);

}  // namespace app
