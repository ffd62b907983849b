/*
 * Turns a run's input events into lines of text and back. Reading goes through one ReplayParser,
 * which takes a line at a time, keeps the first error and hands over the result in finish();
 * parseReplay feeds it from a string, loadReplay from a file in chunks. ReplayWriter puts out the
 * same format: magic and version, seed, dt, events, end. The parser holds the writer to that
 * order: the header first, seed and dt before the first event, frame numbers that do not fall, and
 * nothing but blank or comment lines after 'end'.
 */
#include "harness/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "engine/core/Compat.h"
#include "engine/core/TextFormat.h"

namespace app {

namespace {

constexpr const char* kMagic = "splatfall-replay";
constexpr int kVersion = 1;
// Paths in messages: whole in any sane case, escaped so none breaks the line.
constexpr std::size_t kMaxPathChars = 256;

// The whole text must be used up: "12x" stops at the 'x', so ptr is short of last and the text is
// refused, not read as 12. A value too big for T comes back as an error in ec.
template <class T>
bool number(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = sf::compat::fromChars(first, last, out);
  return ec == std::errc() && ptr == last;
}

// Any run of whitespace separates words, so indentation and double spaces do not matter, and a
// blank line gives an empty list.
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
  // Reached just for a value outside the enum; the parser would refuse "?" as an unknown event.
  return "?";
}

}  // namespace

// The inverse of ReplayParser::parse for one event. Frame 12, a press of pointer 0 at (540,
// 960.5), gives "12 press 0 540 960.5". A new kind needs a word in kindWord, a case here and a
// branch in parse.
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

namespace {

// Far beyond any line the game writes (about 70 bytes) or a long comment, and far beyond an
// hour's recording: anything longer is not a replay, and reading on would not end for
// /dev/zero or a stream.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Replay text, fed one line at a time; the first bad line ends it.
class ReplayParser {
 public:
  explicit ReplayParser(const std::string& name) : name_(sf::escapeForLog(name, kMaxPathChars)) {}

  // False once the replay is refused.
  bool line(std::string_view text) {
    // Counted before any check, so blank and comment lines count too and the number in an error
    // matches what an editor shows.
    ++lineNo_;
    if (text.size() > kMaxLineBytes) return fail(tooLong());
    std::string line(text);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return parse(line);
  }

  // The line being read is over the cap: refused without having it whole.
  bool lineTooLong() {
    ++lineNo_;
    return fail(tooLong());
  }

  bool tooBig() { return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB; not a replay"); }

  ReplayLoad finish() {
    // Text without a header gets its error here, since no single line was wrong. With no line read
    // at all the count is still 0, so it is raised to 1 for the message. A replay already refused
    // keeps its first error.
    if (r_.ok() && !header_) {
      lineNo_ = std::max(lineNo_, 1);
      fail("empty file (expected 'splatfall-replay 1')");
    }
    return std::move(r_);
  }

 private:
  static std::string tooLong() { return "line longer than " + std::to_string(kMaxLineBytes) + " bytes"; }
  static std::string q(const std::string& word) { return sf::quoteForLog(word); }

  // Drops what was parsed so far, so a refused load carries no half replay. The false it returns
  // lets each check fail and leave in one statement.
  bool fail(const std::string& what) {
    r_.error = name_ + ":" + std::to_string(lineNo_) + ": " + what;
    r_.replay = {};
    return false;
  }

  bool parse(const std::string& line) {
    const auto w = words(line);
    // Comes before the header and end checks, so blank lines and comments may stand anywhere, even
    // above the header or below the end line.
    if (w.empty() || w[0][0] == '#') return true;
    if (!header_) {
      int version = 0;
      if (w.size() != 2 || w[0] != kMagic) return fail("not a replay file (expected 'splatfall-replay 1')");
      if (!number(w[1], version) || version != kVersion) return fail("unsupported replay version " + q(w[1]));
      header_ = true;
      return true;
    }
    Replay& replay = r_.replay;
    // Tested before seed, dt and events alike, so none of them can follow the end line.
    if (replay.endFrame) return fail("nothing may follow the 'end' line");
    if (w[0] == "seed" || w[0] == "dt") {
      if (!replay.events.empty()) return fail("'" + w[0] + "' must come before the first event");
      if (w.size() != 2) return fail("'" + w[0] + "' takes one value");
      if (w[0] == "seed") {
        std::uint64_t seed = 0;
        if (!number(w[1], seed)) return fail("seed is not a non-negative integer: " + q(w[1]));
        replay.seed = seed;
      } else {
        float dt = 0;
        // The finite test is needed for NaN: both comparisons are false for it, so it would pass
        // the range check.
        if (!number(w[1], dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
          return fail("dt is not a frame time in (0, 1]: " + q(w[1]));
        replay.dt = dt;
      }
      return true;
    }
    ReplayEvent e;
    if (!number(w[0], e.frame) || e.frame < 0) return fail("expected a frame number, found " + q(w[0]));
    // Equal frames are fine, as several events can arrive in one frame; after frame 7, another 7
    // passes and a 6 is refused.
    if (e.frame < lastFrame_) return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame_));
    if (w.size() < 2) return fail("frame " + w[0] + " has no event");
    const std::string& kind = w[1];
    // Counts the values after the frame and the kind: a press has 3 (pointer, x, y), so 5 words in
    // all. It has to hold before w[2] and later words are read.
    auto arity = [&](std::size_t n) { return w.size() == n + 2; };
    if (kind == "press" || kind == "move" || kind == "release") {
      e.kind = kind == "press" ? ReplayEvent::Kind::Press
                               : (kind == "move" ? ReplayEvent::Kind::Move : ReplayEvent::Kind::Release);
      if (!arity(3)) return fail("'" + kind + "' takes a pointer and x y");
      if (!number(w[2], e.pointer) || e.pointer < 0) return fail("bad pointer id " + q(w[2]));
      if (!number(w[3], e.position.x) || !std::isfinite(e.position.x)) return fail("bad x " + q(w[3]));
      if (!number(w[4], e.position.y) || !std::isfinite(e.position.y)) return fail("bad y " + q(w[4]));
    } else if (kind == "key") {
      e.kind = ReplayEvent::Kind::Key;
      if (!arity(1) || !number(w[2], e.key)) return fail("'key' takes one integer key code");
    } else if (kind == "quit") {
      e.kind = ReplayEvent::Kind::Quit;
      if (!arity(0)) return fail("'quit' takes no values");
    } else if (kind == "end") {
      if (!arity(0)) return fail("'end' takes no values");
      // The end is kept apart from the events. Its frame passed the order check above, so it is
      // not before the last event.
      replay.endFrame = e.frame;
      lastFrame_ = e.frame;
      return true;
    } else {
      return fail("unknown event " + q(kind));
    }
    lastFrame_ = e.frame;
    replay.events.push_back(e);
    return true;
  }

  std::string name_;
  ReplayLoad r_;
  int lineNo_ = 0;
  bool header_ = false;
  std::int64_t lastFrame_ = 0;
};

ReplayLoad unreadable(const std::string& path, const char* why) {
  ReplayLoad r;
  r.error = sf::escapeForLog(path, kMaxPathChars) + ": cannot be read" + why;
  return r;
}

}  // namespace

ReplayLoad parseReplay(const std::string& text, const std::string& name) {
  ReplayParser parser(name);
  if (text.size() > kMaxFileBytes) {
    parser.tooBig();
    return parser.finish();
  }
  std::string_view rest(text);
  while (!rest.empty()) {
    // Without a further newline, end is npos: substr then takes all that is left, and the rest
    // becomes empty, which ends the loop. A newline at the very end adds no empty line.
    const std::size_t end = rest.find('\n');
    if (!parser.line(rest.substr(0, end))) break;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return parser.finish();
}

ReplayLoad loadReplay(const std::string& path) {
  std::error_code ec;
  // On Linux fopen can open a folder for reading and just the reads fail, so it is asked first to
  // give the reason. An error in the query itself counts as "no folder" and is left to fopen.
  if (std::filesystem::is_directory(path, ec)) return unreadable(path, " (a folder)");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return unreadable(path, "");
  ReplayParser parser(path);
  // Line by line, so an endless line or file is refused at its cap, not read into memory.
  std::string line;
  // Bytes read so far, checked against the file cap after each chunk.
  std::size_t total = 0;
  char buf[8192];
  bool going = true;
  while (going) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, file.get());
    if (n == 0) break;
    total += n;
    std::string_view chunk(buf, n);
    while (going && !chunk.empty()) {
      const std::size_t end = chunk.find('\n');
      const std::string_view part = chunk.substr(0, end);
      // Checked before the append, so the buffer cannot outgrow the cap: with 4000 bytes held and
      // 200 more in this chunk, 4200 is over 4096 and the line is refused, whether or not its
      // newline has been seen.
      if (line.size() + part.size() > kMaxLineBytes) {
        going = parser.lineTooLong();
        break;
      }
      line.append(part);
      // The line goes on in the next chunk; its start stays in the buffer.
      if (end == std::string_view::npos) break;
      going = parser.line(line);
      line.clear();
      chunk.remove_prefix(end + 1);
    }
    // Skipped once a line was refused, so that line's error is the one reported.
    if (going && total > kMaxFileBytes) going = parser.tooBig();
  }
  // A read error also ends the loop with n == 0. What was parsed until then is thrown away, since
  // it would pass for a complete, shorter run.
  if (going && std::ferror(file.get())) return unreadable(path, "");
  // A last line without a newline is still in the buffer and has not been parsed yet.
  if (going && !line.empty()) parser.line(line);
  return parser.finish();
}

std::unique_ptr<ReplayWriter> ReplayWriter::open(const std::string& path, std::uint64_t seed, float dt,
                                                 std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = sf::escapeForLog(path, kMaxPathChars) + ": cannot be written";
    return nullptr;
  }
  // From here the writer owns the file, so the early return below closes it through the
  // destructor.
  auto w = std::make_unique<ReplayWriter>(Token{}, file);
  // Seed and dt stand before any event because the parser refuses them later. dt goes through
  // floatText, so a replay steps with exactly the recorded frame time.
  std::fprintf(file, "%s %d\nseed %llu\ndt %s\n", kMagic, kVersion, static_cast<unsigned long long>(seed),
               floatText(dt).c_str());
  if (!w->flush()) {
    error = sf::escapeForLog(path, kMaxPathChars) + ": cannot be written";
    return nullptr;
  }
  return w;
}

// Adds no end line: a run that stops without finish() leaves a replay whose endFrame is empty.
ReplayWriter::~ReplayWriter() { std::fclose(file_); }

// The caller must pass events in frame order; it is not checked here, and a lower frame would make
// the file unreadable to the parser. Events after finish() are dropped because nothing may follow
// the end line.
void ReplayWriter::write(const ReplayEvent& e) {
  if (finished_) return;
  std::fprintf(file_, "%s\n", formatEvent(e).c_str());
  flush();  // a crashed run keeps what it recorded
}

// Only the first call writes, as a second end line would be refused. The frame count must not be
// below the last event's frame.
void ReplayWriter::finish(std::int64_t frames) {
  if (finished_) return;
  finished_ = true;
  std::fprintf(file_, "%lld end\n", static_cast<long long>(frames));
  flush();
}

// The stream's error flag stays set, so a failed fprintf is noticed here as well as a failed
// flush. Once complete_ is false, no later success sets it back.
bool ReplayWriter::flush() {
  if (std::fflush(file_) != 0 || std::ferror(file_)) complete_ = false;
  return complete_;
}

}  // namespace app
