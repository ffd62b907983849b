/*
 * Points descriptor 2 at an unlinked temp file, then puts the saved descriptor back and reads the
 * file. A negative file_ means nothing is being caught, either because the set-up failed or
 * because finish() already ran, so finishing twice is harmless.
 */
#include "engine/core/StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/TextFormat.h"

namespace sf {

StderrCapture::StderrCapture() {
  // Text buffered earlier must still go to the real standard error.
  std::fflush(stderr);
  std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/splatfall-err-XXXXXX";
  file_ = ::mkstemp(pattern.data());
  if (file_ < 0) return;
  ::unlink(pattern.c_str());
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(file_);
    saved_ = file_ = -1;
  }
}

StderrCapture::~StderrCapture() { (void)finish(); }

std::string StderrCapture::finish() {
  if (file_ < 0) return {};
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::string text;
  char buf[4096];
  ::lseek(file_, 0, SEEK_SET);
  // Stops at about 1 MiB, so a flood of output cannot grow the string without limit.
  for (ssize_t n = 0; (n = ::read(file_, buf, sizeof buf)) > 0 && text.size() < (1u << 20);) {
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(file_);
  saved_ = file_ = -1;
  return text;
}

std::string firstLineOf(const std::string& text, std::size_t maxChars) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  if (trimmed.empty()) return {};
  // Trailing newlines are already gone, so "a\nb\n" counts one and gives "a (and 1 more line)".
  const auto more = std::count(trimmed.begin(), trimmed.end(), '\n');
  std::string line = escapeForLog(trimmed.substr(0, trimmed.find('\n')), maxChars);
  if (more > 0) line += " (and " + formatInt(more) + (more == 1 ? " more line)" : " more lines)");
  return line;
}

}  // namespace sf
