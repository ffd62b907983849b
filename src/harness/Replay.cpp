#include "harness/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Compat.h"

namespace app {

namespace {

constexpr const char* kMagic = "splatfall-replay";
constexpr int kVersion = 1;

template <class T>
bool number(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = sf::compat::fromChars(first, last, out);
  return ec == std::errc() && ptr == last;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Shortest text that reads back as the same float.
std::string floatText(float v) {
  char buf[32];
  auto [ptr, ec] = sf::compat::toCharsShortest(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

const char* kindWord(ReplayEvent::Kind k) {
  switch (k) {
    case ReplayEvent::Kind::Press: return "press";
    case ReplayEvent::Kind::Move: return "move";
    case ReplayEvent::Kind::Release: return "release";
    case ReplayEvent::Kind::Key: return "key";
    case ReplayEvent::Kind::Quit: return "quit";
  }
  return "?";
}

}  // namespace

std::string formatEvent(const ReplayEvent& e) {
  std::string line = std::to_string(e.frame) + " " + kindWord(e.kind);
  switch (e.kind) {
    case ReplayEvent::Kind::Press:
    case ReplayEvent::Kind::Move:
    case ReplayEvent::Kind::Release:
      line += " " + std::to_string(e.pointer) + " " + floatText(e.position.x) + " " + floatText(e.position.y);
      break;
    case ReplayEvent::Kind::Key: line += " " + std::to_string(e.key); break;
    case ReplayEvent::Kind::Quit: break;
  }
  return line;
}

ReplayLoad parseReplay(const std::string& text, const std::string& name) {
  ReplayLoad r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool header = false;
  auto fail = [&](const std::string& what) {
    r.error = name + ":" + std::to_string(lineNo) + ": " + what;
    r.replay = {};
    return r;
  };
  std::int64_t lastFrame = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto w = words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (!header) {
      int version = 0;
      if (w.size() != 2 || w[0] != kMagic) return fail("not a replay file (expected 'splatfall-replay 1')");
      if (!number(w[1], version) || version != kVersion) return fail("unsupported replay version '" + w[1] + "'");
      header = true;
      continue;
    }
    if (r.replay.endFrame) return fail("nothing may follow the 'end' line");
    if (w[0] == "seed" || w[0] == "dt") {
      if (!r.replay.events.empty()) return fail("'" + w[0] + "' must come before the first event");
      if (w.size() != 2) return fail("'" + w[0] + "' takes one value");
      if (w[0] == "seed") {
        std::uint64_t seed = 0;
        if (!number(w[1], seed)) return fail("seed is not a non-negative integer: '" + w[1] + "'");
        r.replay.seed = seed;
      } else {
        float dt = 0;
        if (!number(w[1], dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
          return fail("dt is not a frame time in (0, 1]: '" + w[1] + "'");
        r.replay.dt = dt;
      }
      continue;
    }
    ReplayEvent e;
    if (!number(w[0], e.frame) || e.frame < 0) return fail("expected a frame number, found '" + w[0] + "'");
    if (e.frame < lastFrame) return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
    if (w.size() < 2) return fail("frame " + w[0] + " has no event");
    const std::string& kind = w[1];
    auto arity = [&](std::size_t n) { return w.size() == n + 2; };
    if (kind == "press" || kind == "move" || kind == "release") {
      e.kind = kind == "press" ? ReplayEvent::Kind::Press
                               : (kind == "move" ? ReplayEvent::Kind::Move : ReplayEvent::Kind::Release);
      if (!arity(3)) return fail("'" + kind + "' takes a pointer and x y");
      if (!number(w[2], e.pointer) || e.pointer < 0) return fail("bad pointer id '" + w[2] + "'");
      if (!number(w[3], e.position.x) || !std::isfinite(e.position.x)) return fail("bad x '" + w[3] + "'");
      if (!number(w[4], e.position.y) || !std::isfinite(e.position.y)) return fail("bad y '" + w[4] + "'");
    } else if (kind == "key") {
      e.kind = ReplayEvent::Kind::Key;
      if (!arity(1) || !number(w[2], e.key)) return fail("'key' takes one integer key code");
    } else if (kind == "quit") {
      e.kind = ReplayEvent::Kind::Quit;
      if (!arity(0)) return fail("'quit' takes no values");
    } else if (kind == "end") {
      if (!arity(0)) return fail("'end' takes no values");
      r.replay.endFrame = e.frame;
      lastFrame = e.frame;
      continue;
    } else {
      return fail("unknown event '" + kind + "'");
    }
    lastFrame = e.frame;
    r.replay.events.push_back(e);
  }
  if (!header) {
    lineNo = std::max(lineNo, 1);
    return fail("empty file (expected 'splatfall-replay 1')");
  }
  return r;
}

ReplayLoad loadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReplayLoad r;
    r.error = path + ": cannot be read";
    return r;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseReplay(text.str(), path);
}

std::unique_ptr<ReplayWriter> ReplayWriter::open(const std::string& path, std::uint64_t seed, float dt,
                                                 std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = path + ": cannot be written";
    return nullptr;
  }
  auto w = std::make_unique<ReplayWriter>(Token{}, file);
  std::fprintf(file, "%s %d\nseed %llu\ndt %s\n", kMagic, kVersion, static_cast<unsigned long long>(seed),
               floatText(dt).c_str());
  std::fflush(file);
  return w;
}

ReplayWriter::~ReplayWriter() { std::fclose(file_); }

void ReplayWriter::write(const ReplayEvent& e) {
  if (finished_) return;
  std::fprintf(file_, "%s\n", formatEvent(e).c_str());
  std::fflush(file_);  // a crashed run keeps what it recorded
}

void ReplayWriter::finish(std::int64_t frames) {
  if (finished_) return;
  finished_ = true;
  std::fprintf(file_, "%lld end\n", static_cast<long long>(frames));
  std::fflush(file_);
}

}  // namespace app
