/*
 * Turns the command line into an `Options` value or one error text, and derives from it the frame
 * count and the player model's skill. Parsing stops at the first mistake; each value is checked as
 * it is read, and rules between options wait until all have been seen, so their order does not
 * matter. One table of rows feeds the help text and tells which options take no value.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "harness/Autoplay.h"

namespace app {

namespace {

// Beyond these a run's frame count no longer fits the frame counter: 1e9 s at 1e-4 s a frame
// is 1e13 frames.
constexpr float kMaxSeconds = 1e9f;
// Also the lower limit that `--dt` accepts, which keeps zero out of the frame count's division.
constexpr float kMinDt = 1e-4f;

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = sf::compat::fromChars(first, last, out);
  // The whole text has to be used up: "10" passes, while "10s" stops at the "s" and fails, so a
  // typing slip is not read as a shorter number.
  return ec == std::errc() && ptr == last;
}

// One row per option: its name, its value's name (empty for a flag) and its line in --help.
struct OptionRow {
  const char* name;
  const char* value;
  const char* help;
};

// A new option needs a row here and a branch in `parseOptions`. A row alone is listed in the help
// but refused as unknown; a branch alone works but stays out of the option list.
constexpr OptionRow kOptionRows[] = {
    {"--headless", "", "run the frame loop without window or sound, then print a summary"},
    {"--seconds", "S", "game seconds to run (headless: 10, or until --levels/--losses; a window: until closed)"},
    {"--frames", "N", "frames to run instead of --seconds"},
    {"--dt", "X", "fixed frame time in seconds (headless default 1/60)"},
    {"--seed", "N", "seed for every random draw: the same seed and taps give the same game"},
    {"--save", "PATH", "the save file (:memory: keeps nothing)"},
    {"--screenshot", "FILE", "write a PNG of the running main scene (after --seconds or --frames if given)"},
    {"--autoplay", "", "a player model plays, by taps, as a player would"},
    {"--skill", "NAME", "the model's skill: novice, casual (default) or expert"},
    {"--reaction", "S", "seconds the model sees the field late (0..5)"},
    {"--miss-rate", "P", "chance a meant shot goes out late (0..1)"},
    {"--bomb-chance", "P", "chance of firing at a bomb in line anyway (0..1)"},
    {"--levels", "N", "end the session once N levels were won"},
    {"--losses", "N", "end the session once N lost runs were retried or continued"},
    {"--record", "FILE", "write every input event to FILE"},
    {"--replay", "FILE", "play the events of FILE instead of the devices"},
    {"--dump-state", "FILE", "write the end state as JSON to FILE"},
    {"--stats", "FILE", "write one JSON line per finished level and lost run to FILE"},
    {"--balance", "FILE", "read the game's tunables (prices, awards, level bar, spawning) from a TOML file"},
    {"--quiet", "", "print errors only (no log lines, no summary)"},
    {"--log", "FILE", "write the log lines to FILE as well"},
    {"--version", "", "print the version and the commit it was built from"},
    {"--help", "", "print this help"},
};

// Matches whole names only, so the caller cuts off "=value" first. The pointer is into the
// constant table and stays valid; null means no such option.
const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : kOptionRows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

}  // namespace

std::string usage() {
  std::string text =
      "usage: splatfall [--headless] [--seconds S | --frames N] [--dt X] [--seed N]\n"
      "                 [--save PATH | --save :memory:] [--screenshot FILE]\n"
      "                 [--autoplay [--skill novice|casual|expert] [--reaction S] [--miss-rate P]\n"
      "                  [--bomb-chance P] [--levels N] [--losses N]]\n"
      "                 [--record FILE | --replay FILE] [--dump-state FILE] [--stats FILE]\n"
      "                 [--balance FILE] [--quiet] [--log FILE] [--version] [--help]\n"
      "\noptions (a value goes after a space or an '='):\n";
  for (const OptionRow& row : kOptionRows) {
    std::string left = std::string("  ") + row.name + (*row.value ? std::string(" ") + row.value : "");
    // Pads the left column to 22 characters so the help texts line up: "  --seconds S" is 13 long
    // and gets 9 spaces. A name of 22 or more would still get one space.
    left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
    text += left + row.help + "\n";
  }
  text +=
      "\nexit codes:\n"
      "  0  the run ended (time up, the session's end, the window closed, SIGTERM or SIGINT)\n"
      "  1  no window or graphics, or an output could not be written whole\n"
      "  2  a bad option, or a file that cannot be read or written\n"
      "  3  the save file is in use by another copy of the game\n"
      "\nenvironment:\n"
      "  XDG_DATA_HOME, HOME          the save folder: $XDG_DATA_HOME/splatfall, else ~/.local/share/splatfall\n"
      "  SDL_VIDEODRIVER=offscreen    a window's GL without a display\n"
      "  SDL_AUDIODRIVER=dummy        a silent sound device\n"
      "  SPLATFALL_AD_NETWORK, SPLATFALL_AD_APP_ID, SPLATFALL_AD_BANNER_PLACEMENT,\n"
      "  SPLATFALL_AD_INTERSTITIAL_PLACEMENT, SPLATFALL_AD_REWARDED_PLACEMENT   the ad network\n"
      "  SPLATFALL_AD_LOAD_SECONDS, SPLATFALL_AD_INTERSTITIAL_SECONDS, SPLATFALL_AD_REWARDED_SECONDS\n"
      "                               the simulated ads' timings\n"
      "  the scripts and tests read more (SPLATFALL_LINT, SPLATFALL_WEB_PORT, SPLATFALL_WEB_PREFIX,\n"
      "  SPLATFALL_SAVE_ROUNDS, SPLATFALL_SOAK_SECONDS, SPLATFALL_KILL_ROUNDS, SPLATFALL_KILL_BUDGET_S,\n"
      "  SPLATFALL_FUZZ_SECONDS, SPLATFALL_FUZZ_ECHO): see README.md\n"
      "\nkeys (in a window):\n"
      "  mouse or finger   a tap on the left half fires the left gun, on the right half the right\n"
      "  A or Left         fire the left gun\n"
      "  L or Right        fire the right gun\n"
      "  Space             fire both guns\n"
      "  P or Escape       pause (the next tap or key goes on)\n"
      "  M                 mute or unmute the sound\n"
      "  Escape            close an advertisement (the phone's back button)\n"
      "  F11               fullscreen\n"
      "  F3                draw calls and frame time\n"
      "  F2                debug labels\n";
  return text;
}

std::int64_t headlessFrames(const Options& options) {
  const float dt = options.dt.value_or(1.0f / 60.0f);
  // An explicit frame count wins and `dt` then has no say in it. Otherwise the seconds are turned
  // into frames: the default 10 s at 1/60 s make 10 * 60 = 600.
  if (options.frames) return *options.frames;
  // A level or loss goal ends the session itself, so the long cap replaces the 10 seconds and only
  // stops a run that never gets there. An explicit `--seconds` still comes first.
  const bool sessionEnds = options.autoplay && (options.levels || options.losses);
  return sf::Engine::framesFor(options.seconds.value_or(sessionEnds ? kSessionCapSeconds : 10.0f), dt);
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  // Returns a copy of the result with the error set; options read before the mistake are still
  // filled in, so a caller has to look at `error` first.
  auto fail = [&](std::string msg) {
    r.error = "splatfall: " + std::move(msg);
    return r;
  };
  // Holds names with any "=value" already cut off, so "--dt=0.01 --dt 0.02" counts as given twice.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--option=value" is "--option value"; the value after '=' is taken as it stands.
    std::string a = args[i];
    std::optional<std::string> attached;
    // Splits at the first '=', so "--save=a=b" gives the option "--save" and the value "a=b". Text
    // without the leading dashes is left whole and ends up as an unknown option.
    if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      attached = a.substr(eq + 1);
      a.resize(eq);
      const OptionRow* row = findOption(a);
      // An unknown name has no row and passes through here, to be reported by the last branch
      // below.
      if (row && !*row->value) return fail(a + " takes no value");
    }
    // A value that starts like an option is taken as missing: "--save --autoplay" would
    // otherwise make a save file named "--autoplay".
    auto value = [&](std::string& out) {
      if (attached) {
        out = *attached;
        return true;
      }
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
      // Written as a negated range so that NaN is refused too: both comparisons with it are false,
      // whereas `s < 0 || s > kMaxSeconds` would let it through.
      if (!parseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds)) {
        return fail("--seconds: not a number of seconds in [0, 1e9]: " + sf::quoteForLog(v));
      }
      r.options.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return fail("--frames needs a value");
      // Zero is allowed and makes a headless run without a single frame.
      if (!parseNumber(v, n) || n < 0) return fail("--frames: not a non-negative integer: " + sf::quoteForLog(v));
      r.options.frames = n;
    } else if (a == "--dt") {
      float d = 0;
      if (!value(v)) return fail("--dt needs a value");
      // The same negated form as for `--seconds`, so NaN fails here as well.
      if (!parseNumber(v, d) || !(d >= kMinDt && d <= 1))
        return fail("--dt: not a frame time in [0.0001, 1]: " + sf::quoteForLog(v));
      r.options.dt = d;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return fail("--seed needs a value");
      if (!parseNumber(v, n)) return fail("--seed: not a non-negative integer: " + sf::quoteForLog(v));
      r.options.seed = n;
      // The number alone cannot tell a chosen seed from a default one; the flag can.
      r.options.seedGiven = true;
    } else if (a == "--save") {
      // "--save=" attaches an empty value, which `value` accepts, so emptiness is tested
      // separately here and for the file names below.
      if (!value(v) || v.empty()) return fail("--save needs a path");
      r.options.savePath = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      r.options.screenshot = v;
    } else if (a == "--autoplay") {
      r.options.autoplay = true;
    } else if (a == "--skill") {
      if (!value(v)) return fail("--skill needs a value");
      // The name is checked now, while the user can still be told; `skillOf` later has no way to
      // report an error.
      if (!Skill::named(v)) return fail("--skill: not novice, casual or expert: " + sf::quoteForLog(v));
      r.options.skill = v;
      // Remembers that the option was written, even with the default's name, so that `--skill
      // casual` without `--autoplay` is still refused.
      r.options.skillGiven = true;
    } else if (a == "--reaction") {
      float s = 0;
      if (!value(v)) return fail("--reaction needs a value");
      // The range is tested from outside here, and NaN is neither below 0 nor above 5, so
      // `isfinite` is what turns it away.
      if (!parseNumber(v, s) || !std::isfinite(s) || s < 0 || s > 5)
        return fail("--reaction: not seconds in [0, 5]: " + sf::quoteForLog(v));
      r.options.reaction = s;
    } else if (a == "--miss-rate" || a == "--bomb-chance") {
      float p = 0;
      if (!value(v)) return fail(a + " needs a value");
      // Both ends count as valid: 0 means it never happens, 1 that it always does.
      if (!parseNumber(v, p) || !std::isfinite(p) || p < 0 || p > 1)
        return fail(a + ": not a chance in [0, 1]: " + sf::quoteForLog(v));
      (a == "--miss-rate" ? r.options.missRate : r.options.bombChance) = p;
    } else if (a == "--levels" || a == "--losses") {
      int n = 0;
      if (!value(v)) return fail(a + " needs a value");
      // A goal of 0 would already be met at the start, so the smallest is 1.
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
    } else if (a == "--quiet") {
      r.options.quiet = true;
    } else if (a == "--log") {
      if (!value(v) || v.empty()) return fail("--log needs a file name");
      r.options.log = v;
    } else {
      return fail("unknown option " + sf::quoteForLog(a) + " (try --help)");
    }
  }
  // From here on the checks compare options with each other. They need the whole command line:
  // "--frames 5 --seconds 1" and the reverse order must give the same error.
  if (r.options.seconds && r.options.frames) return fail("--seconds and --frames exclude each other");
  if (r.options.screenshot && r.options.headless) return fail("--screenshot needs a window; drop --headless");
  // These are held as optionals, so a value of 0, as in "--miss-rate 0", still counts as given.
  const bool knobs = r.options.reaction || r.options.missRate || r.options.bombChance || r.options.levels ||
                     r.options.losses || r.options.skillGiven;
  if (knobs && !r.options.autoplay)
    return fail("--skill, --reaction, --miss-rate, --bomb-chance, --levels and --losses need --autoplay");
  if (r.options.replay && r.options.autoplay) return fail("--replay plays the recorded events; drop --autoplay");
  if (r.options.replay && r.options.screenshot) return fail("--replay and --screenshot exclude each other");
  // The replay file is an input, so no output may have its name: opening it for writing could
  // empty it before its events were read. The same goes for the two checks below.
  if (r.options.record && r.options.replay && *r.options.record == *r.options.replay)
    return fail("--record would overwrite the file --replay reads");
  if (r.options.stats && r.options.replay && *r.options.stats == *r.options.replay)
    return fail("--stats would overwrite the file --replay reads");
  if (r.options.log && r.options.replay && *r.options.log == *r.options.replay)
    return fail("--log would overwrite the file --replay reads");
  return r;
}

Skill skillOf(const Options& options) {
  // Starts from the named skill, and each knob that was given replaces just its own field:
  // "--skill expert --miss-rate 0.2" keeps the expert's other values. The fallback serves options
  // whose name did not go through `parseOptions`.
  Skill s = Skill::named(options.skill).value_or(Skill{});
  if (options.reaction) s.reaction = *options.reaction;
  if (options.missRate) s.missRate = *options.missRate;
  if (options.bombChance) s.bombChance = *options.bombChance;
  return s;
}

}  // namespace app
