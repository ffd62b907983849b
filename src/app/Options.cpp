#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/Compat.h"
#include "engine/core/TextFormat.h"
#include "harness/Autoplay.h"

namespace app {

namespace {

// Beyond these a run's frame count no longer fits the frame counter: 1e9 s at 1e-4 s a frame
// is 1e13 frames.
constexpr float kMaxSeconds = 1e9f;
constexpr float kMinDt = 1e-4f;

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = sf::compat::fromChars(first, last, out);
  return ec == std::errc() && ptr == last;
}

}  // namespace

std::string usage() {
  return "usage: splatfall [--headless] [--seconds S | --frames N] [--dt X] [--seed N]\n"
         "                 [--save PATH | --save :memory:] [--screenshot FILE]\n"
         "                 [--autoplay [--skill novice|casual|expert] [--reaction S] [--miss-rate P]\n"
         "                  [--bomb-chance P] [--levels N] [--losses N]]\n"
         "                 [--record FILE | --replay FILE] [--dump-state FILE] [--stats FILE]\n"
         "                 [--balance FILE]\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  auto fail = [&](std::string msg) {
    r.error = "splatfall: " + std::move(msg);
    return r;
  };
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value that starts like an option is taken as missing: "--save --autoplay" would
    // otherwise make a save file named "--autoplay".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // A value given twice is ambiguous (which one counts?); a flag twice is a mistake like it.
    if (a.starts_with("--") && !given.insert(a).second) return fail(a + " given twice");
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--seconds") {
      float s = 0;
      if (!value(v)) return fail("--seconds needs a value");
      if (!parseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds)) {
        return fail("--seconds: not a number of seconds in [0, 1e9]: " + sf::quoteForLog(v));
      }
      r.options.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return fail("--frames needs a value");
      if (!parseNumber(v, n) || n < 0) return fail("--frames: not a non-negative integer: " + sf::quoteForLog(v));
      r.options.frames = n;
    } else if (a == "--dt") {
      float d = 0;
      if (!value(v)) return fail("--dt needs a value");
      if (!parseNumber(v, d) || !(d >= kMinDt && d <= 1))
        return fail("--dt: not a frame time in [0.0001, 1]: " + sf::quoteForLog(v));
      r.options.dt = d;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return fail("--seed needs a value");
      if (!parseNumber(v, n)) return fail("--seed: not a non-negative integer: " + sf::quoteForLog(v));
      r.options.seed = n;
      r.options.seedGiven = true;
    } else if (a == "--save") {
      if (!value(v) || v.empty()) return fail("--save needs a path");
      r.options.savePath = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      r.options.screenshot = v;
    } else if (a == "--autoplay") {
      r.options.autoplay = true;
    } else if (a == "--skill") {
      if (!value(v)) return fail("--skill needs a value");
      if (!Skill::named(v)) return fail("--skill: not novice, casual or expert: " + sf::quoteForLog(v));
      r.options.skill = v;
      r.options.skillGiven = true;
    } else if (a == "--reaction") {
      float s = 0;
      if (!value(v)) return fail("--reaction needs a value");
      if (!parseNumber(v, s) || !std::isfinite(s) || s < 0 || s > 5)
        return fail("--reaction: not seconds in [0, 5]: " + sf::quoteForLog(v));
      r.options.reaction = s;
    } else if (a == "--miss-rate" || a == "--bomb-chance") {
      float p = 0;
      if (!value(v)) return fail(a + " needs a value");
      if (!parseNumber(v, p) || !std::isfinite(p) || p < 0 || p > 1)
        return fail(a + ": not a chance in [0, 1]: " + sf::quoteForLog(v));
      (a == "--miss-rate" ? r.options.missRate : r.options.bombChance) = p;
    } else if (a == "--levels" || a == "--losses") {
      int n = 0;
      if (!value(v)) return fail(a + " needs a value");
      if (!parseNumber(v, n) || n < 1) return fail(a + ": not a positive integer: " + sf::quoteForLog(v));
      (a == "--levels" ? r.options.levels : r.options.losses) = n;
    } else if (a == "--balance") {
      if (!value(v) || v.empty()) return fail("--balance needs a file name");
      r.options.balance = v;
    } else if (a == "--record" || a == "--replay" || a == "--dump-state" || a == "--stats") {
      if (!value(v) || v.empty()) return fail(a + " needs a file name");
      (a == "--record"       ? r.options.record
       : a == "--replay"     ? r.options.replay
       : a == "--dump-state" ? r.options.dumpState
                             : r.options.stats) = v;
    } else {
      return fail("unknown option " + sf::quoteForLog(a) + " (try --help)");
    }
  }
  if (r.options.seconds && r.options.frames) return fail("--seconds and --frames exclude each other");
  if (r.options.screenshot && r.options.headless) return fail("--screenshot needs a window; drop --headless");
  const bool knobs = r.options.reaction || r.options.missRate || r.options.bombChance || r.options.levels ||
                     r.options.losses || r.options.skillGiven;
  if (knobs && !r.options.autoplay)
    return fail("--skill, --reaction, --miss-rate, --bomb-chance, --levels and --losses need --autoplay");
  if (r.options.replay && r.options.autoplay) return fail("--replay plays the recorded events; drop --autoplay");
  if (r.options.replay && r.options.screenshot) return fail("--replay and --screenshot exclude each other");
  if (r.options.record && r.options.replay && *r.options.record == *r.options.replay)
    return fail("--record would overwrite the file --replay reads");
  if (r.options.stats && r.options.replay && *r.options.stats == *r.options.replay)
    return fail("--stats would overwrite the file --replay reads");
  return r;
}

Skill skillOf(const Options& options) {
  Skill s = Skill::named(options.skill).value_or(Skill{});
  if (options.reaction) s.reaction = *options.reaction;
  if (options.missRate) s.missRate = *options.missRate;
  if (options.bombChance) s.bombChance = *options.bombChance;
  return s;
}

}  // namespace app
