/*
 * Passes each line to standard error and to the registered sinks; a capture is one such sink,
 * keeping copies until it is destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace sf {

void Log::write(std::string_view line) {
  if (echo_) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
  // A sink removed during this write still receives the current line.
  const auto sinks = sinks_;  // a sink may add or remove sinks
  for (const auto& entry : sinks) entry.sink(line);
}

int Log::addSink(Sink sink) {
  const int id = nextId_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::removeSink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

// The sink holds this object's address, so the log must outlive the capture and the destructor
// must unregister it.
LogCapture::LogCapture(Log& log)
    : log_(log), id_(log.addSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { log_.removeSink(id_); }

bool LogCapture::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int LogCapture::countContaining(std::string_view part) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [part](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace sf
