#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

}  // namespace

std::string usage() {
  return "usage: splatfall [--headless] [--seconds S | --frames N] [--dt X] [--seed N]\n"
         "                 [--save PATH | --save :memory:] [--screenshot FILE]\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  auto fail = [&](std::string msg) {
    r.error = "splatfall: " + std::move(msg);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--seconds") {
      float s = 0;
      if (!value(v)) return fail("--seconds needs a value");
      if (!parseNumber(v, s) || !std::isfinite(s) || s < 0) return fail("--seconds: not a non-negative number: '" + v + "'");
      r.options.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return fail("--frames needs a value");
      if (!parseNumber(v, n) || n < 0) return fail("--frames: not a non-negative integer: '" + v + "'");
      r.options.frames = n;
    } else if (a == "--dt") {
      float d = 0;
      if (!value(v)) return fail("--dt needs a value");
      if (!parseNumber(v, d) || !std::isfinite(d) || d <= 0 || d > 1) return fail("--dt: not a frame time in (0, 1]: '" + v + "'");
      r.options.dt = d;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return fail("--seed needs a value");
      if (!parseNumber(v, n)) return fail("--seed: not a non-negative integer: '" + v + "'");
      r.options.seed = n;
      r.options.seedGiven = true;
    } else if (a == "--save") {
      if (!value(v) || v.empty()) return fail("--save needs a path");
      r.options.savePath = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      r.options.screenshot = v;
    } else {
      return fail("unknown option '" + a + "' (try --help)");
    }
  }
  if (r.options.seconds && r.options.frames) return fail("--seconds and --frames exclude each other");
  if (r.options.screenshot && r.options.headless) return fail("--screenshot needs a window; drop --headless");
  return r;
}

}  // namespace app
