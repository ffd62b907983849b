// The input bytes are a replay file. A parsed replay must hold sane events (frames in order,
// known kinds, finite positions); written back with the recorder's writer it must parse again to
// the same replay.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "harness/Replay.h"

namespace fs = std::filesystem;

namespace {

// Aborts instead of returning an error, because the fuzzer takes the abort as a crash and keeps
// the input that caused it.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "replay fuzz: %s\n", what.c_str());
  std::abort();
}

void expect(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

// Owns one temp folder for its lifetime. Copies are deleted because two owners would both remove
// the same path.
struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "splatfall-fuzz-replay-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string, so the final path can be taken from it
    // only after this call.
    if (!::mkdtemp(pattern.data())) fail("cannot make a temp folder");
    path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

void checkSane(const app::Replay& r) {
  if (r.dt) expect(std::isfinite(*r.dt) && *r.dt > 0.0f && *r.dt <= 1.0f, "dt outside (0, 1]");
  // Starting at 0 also rejects a negative first frame. Equal frames are allowed: 3, 3, 5 passes,
  // while 3, 2 aborts.
  std::int64_t last = 0;
  for (const app::ReplayEvent& e : r.events) {
    expect(e.frame >= last, "events out of frame order");
    last = e.frame;
    switch (e.kind) {
      case app::ReplayEvent::Kind::Press:
      case app::ReplayEvent::Kind::Move:
      case app::ReplayEvent::Kind::Release:
        expect(e.pointer >= 0, "negative pointer id");
        expect(std::isfinite(e.position.x) && std::isfinite(e.position.y), "position not finite");
        break;
      case app::ReplayEvent::Kind::Key:
      case app::ReplayEvent::Kind::Quit: break;
      default: fail("unknown event kind");
    }
  }
  if (r.endFrame) expect(*r.endFrame >= last, "the end comes before the last event");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one folder serves all inputs of the process and is removed at exit.
  static Folder folder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::ReplayLoad load = app::parseReplay(text, "in.txt");
  if (!load.ok()) {
    // A refused input is a normal outcome, but the error must name the file and no partial result
    // may be left behind.
    expect(load.error.starts_with("in.txt:"), "an error without the file and line: " + load.error);
    expect(load.replay.events.empty() && !load.replay.endFrame, "a failed parse kept events");
    return 0;
  }
  const app::Replay& r = load.replay;
  checkSane(r);

  const std::string path = (folder.path / "out.txt").string();
  {
    std::string error;
    // The writer needs a seed and a dt even when the input had none, so 0 and 1/60 stand in. That
    // is why the checks below compare those two only when the input set them.
    auto writer = app::ReplayWriter::open(path, r.seed.value_or(0), r.dt.value_or(1.0f / 60.0f), error);
    if (!writer) fail(error);
    for (const app::ReplayEvent& e : r.events) writer->write(e);
    if (r.endFrame) writer->finish(*r.endFrame);
  }
  // The writer's block has ended, so its destructor has run before the file is read back.
  const app::ReplayLoad again = app::loadReplay(path);
  expect(again.ok(), "the written replay does not parse: " + again.error);
  expect(again.replay.events == r.events, "the written replay has other events");
  expect(again.replay.endFrame == r.endFrame, "the written replay ends elsewhere");
  if (r.seed) expect(again.replay.seed == r.seed, "the written replay has another seed");
  if (r.dt) expect(again.replay.dt == r.dt, "the written replay has another dt");
  return 0;
}
