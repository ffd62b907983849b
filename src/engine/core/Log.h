#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// Plain log lines, no levels or prefixes. Lines go to every sink in the order sinks were added.
class Log {
 public:
  using Sink = std::function<void(std::string_view)>;

  /// Writes one line to every sink.
  void write(std::string_view line);
  /// Adds a sink; the returned id removes it again.
  int addSink(Sink sink);
  void removeSink(int id);
  /// Echo to standard error (on by default; tests and benchmarks turn it off).
  void setEcho(bool on) { echo_ = on; }

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
  bool echo_ = true;
};

/// Records every line written to a log while it lives (for tests).
class LogCapture {
 public:
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  /// True when some captured line equals `line` exactly.
  [[nodiscard]] bool contains(std::string_view line) const;
  /// Number of captured lines that contain `part`.
  [[nodiscard]] int countContaining(std::string_view part) const;
  void clear() { lines_.clear(); }

 private:
  Log& log_;
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace sf
