#pragma once
#include <string>

namespace sf {

/// Catches what is written to the process's standard error (file descriptor 2) while it lives:
/// libraries that print their complaints straight there (a sound library probing for a card),
/// so that the caller can say them in one log line instead. Nothing else may log meanwhile.
class StderrCapture {
 public:
  /// Starts catching; when no temp file can be had, nothing is caught and `finish` returns "".
  StderrCapture();
  /// Restores standard error if `finish` did not.
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  /// Restores standard error and returns what was written since the start.
  [[nodiscard]] std::string finish();

 private:
  int saved_ = -1;  // the real standard error
  int file_ = -1;   // the temp file that stands in for it
};

/// The first line of `text` and, when more follow, how many: "cannot find card '0' (and 7 more
/// lines)"; control characters escaped, at most `maxChars` of the line.
[[nodiscard]] std::string firstLineOf(const std::string& text, std::size_t maxChars = 120);

}  // namespace sf
