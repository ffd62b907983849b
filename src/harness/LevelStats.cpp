/*
 * Writes one JSON object per line for each lost, won or unfinished run, from what it observes
 * after every frame. afterFrame follows scene changes, opens an Attempt through beginScene once
 * the GameManager has started, and adds play time, speed and multiplier to it. A win may be
 * written after its scene has gone, so its figures are copied into the Attempt first. finish
 * writes what is still open when the session ends.
 */
#include "harness/LevelStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/state/SharedState.h"

namespace app {

namespace {

std::string seconds(double s) {
  char buf[32];
  auto [ptr, ec] = sf::compat::toCharsFixed(buf, buf + sizeof buf, s, 3);
  // Text that does not fit the buffer becomes 0.000, which keeps the field a valid number.
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0.000");
}

std::string flag(bool b) { return b ? "true" : "false"; }

// Skill names come from a fixed list, but the line must stay JSON whatever is passed.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    // Quotes and backslashes get a backslash in front; control characters below 0x20 are dropped
    // by the next test.
    if (ch == '"' || ch == '\\') out += '\\';
    if (static_cast<unsigned char>(ch) >= 0x20) out += ch;
  }
  return out + "\"";
}

game::GameManager* findManager(sf::Scene& scene) {
  game::GameManager* found = nullptr;
  scene.forEachObject([&](sf::SceneObject& o) {
    // Keeps the first match, as the walk itself goes on through the remaining objects.
    if (!found) found = o.get<game::GameManager>();
  });
  return found;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang answers through __has_feature. That test sits in a nested
// #if because a preprocessor without it could not parse the call.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What the process holds now: the scene's live parts and the memory, for soak runs.
std::string liveCounts(sf::Engine& engine) {
  // Without a current scene these stay 0, and the line still carries the same keys.
  std::size_t objects = 0, components = 0, bodies = 0, calls = 0, routines = 0, particles = 0;
  if (sf::Scene* scene = engine.scenes().current()) {
    objects = scene->objectCount();
    components = scene->componentCount();
    if (const auto* physics = scene->findSystem<sf::PhysicsWorld>()) bodies = physics->bulletObjectCount();
    calls = scene->pendingCallCount();
    routines = scene->routineCount();
    scene->forEachObject([&](sf::SceneObject& o) {
      for (const auto& c : o.components()) {
        if (const auto* emitter = dynamic_cast<const sf::ParticleEmitter*>(c.get()))
          particles += emitter->particles().size();
      }
    });
  }
  const auto* audio = engine.services().find<sf::AudioDevice>();
  std::string out = ", \"objects\": " + std::to_string(objects) + ", \"components\": " + std::to_string(components);
  out += ", \"bodies\": " + std::to_string(bodies) + ", \"calls\": " + std::to_string(calls);
  out += ", \"routines\": " + std::to_string(routines) + ", \"particles\": " + std::to_string(particles);
  out += ", \"sounds\": " + std::to_string(audio ? audio->playingCount() : 0);
#if defined(__GLIBC__)
  // statm: total and resident size in pages.
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    // A failed read reports 0 instead of a half-parsed number.
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  // Pages to KiB: 2500 resident pages of 4096 bytes give 2500 * 4 = 10000.
  out += ", \"rssKiB\": " + std::to_string(resident * (::sysconf(_SC_PAGESIZE) / 1024));
  const struct mallinfo2 heap = ::mallinfo2();
  out += ", \"heapKiB\": " + std::to_string((heap.uordblks + heap.hblkhd) / 1024);  // small blocks and mapped ones
#endif
  // The sanitizer keeps freed memory in quarantine and has its own allocator: these say nothing then.
  if (kAddressSanitizer) out += ", \"asan\": true";
  return out;
}

}  // namespace

std::unique_ptr<LevelStats> LevelStats::open(const std::string& path, std::uint64_t seed, std::string skill,
                                             std::string& error) {
  // Mode "w" empties an existing file. The object made below owns the handle and closes it in its
  // destructor; on failure the caller gets nullptr and the reason in `error`.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = sf::escapeForLog(path, 256) + ": cannot be written";
    return nullptr;
  }
  return std::make_unique<LevelStats>(Token{}, file, seed, std::move(skill));
}

LevelStats::LevelStats(Token, std::FILE* file, std::uint64_t seed, std::string skill)
    : file_(file), seed_(seed), skill_(std::move(skill)) {}

LevelStats::~LevelStats() { std::fclose(file_); }

void LevelStats::afterFrame(sf::Engine& engine) {
  sf::Scene* scene = engine.scenes().current();
  if (!scene) return;
  if (scene->id() != sceneId_) {
    // The last scene's components are gone: only what was copied out of them is used.
    if (attempt_ && attempt_->complete && !wonWritten_) writeWon(engine);
    sceneId_ = scene->id();
    sceneBegun_ = false;
    attempt_.reset();
    wonWritten_ = false;
    manager_ = {};
    // Held as a handle and resolved again each frame, so no pointer to the manager is kept between
    // frames.
    if (game::GameManager* gm = findManager(*scene)) manager_ = gm->object().ref();
  }
  sf::SceneObject* holder = scene->resolve(manager_);
  game::GameManager* gm = holder ? holder->get<game::GameManager>() : nullptr;
  if (!gm || !gm->hasStarted()) return;  // the save load has not run yet
  // From here on attempt_ is filled, which the code below relies on.
  if (!sceneBegun_) beginScene(engine);
  trackCoins();

  Attempt& a = *attempt_;
  // Play ends where the level-complete sequence starts, though the gameplay panel stays up.
  if (!a.complete && gm->gameplaymenu && gm->gameplaymenu->isActiveInHierarchy() && !engine.paused()) {
    const double dt = engine.time().delta();
    a.played = true;
    a.playSeconds += dt;
    a.maxSpeed = std::max(a.maxSpeed, game::powermoverShared::speed);
    const std::int32_t m = game::xpindicatorShared::ScoreMultiplier;
    // Multipliers 1 to 5 map to slots 0 to 4, so 3 adds to slot 2; other values are left out of
    // both figures.
    if (m >= 1 && m <= 5) {
      a.multiplierSeconds[static_cast<std::size_t>(m - 1)] += dt;
      a.maxMultiplier = std::max(a.maxMultiplier, static_cast<int>(m));
    }
  }
  // Only the first frame with the bar full sets this, measured in play time and not in session
  // time.
  if (gm->levelupcall && !a.barFullSeconds) a.barFullSeconds = a.playSeconds;

  // A bomb hit schedules the lose panel: the run is lost from that frame on.
  const bool bomb = gm->isCallPending("endit");
  // Reacts to the change and not the state: a call that stays pending for 40 frames gives one
  // "lost" line, and a later bomb in the same attempt gives another.
  if (bomb && !a.bombPending) {
    ++lossesAtLevel_;
    write("lost", a, game::xpindicatorShared::ScoreMultiplier, engine, ", \"barFull\": " + flag(gm->levelupcall));
  }
  a.bombPending = bomb;

  // Taken once, on the first complete frame, so later changes to the multiplier do not reach the
  // record.
  if (gm->levelComplete() && !a.complete) {
    a.complete = true;
    a.completeAt = engine.time().now();
    a.multiplierAtEnd = game::xpindicatorShared::ScoreMultiplier;
  }
  if (a.complete && !wonWritten_) {
    // Copied on each frame until the line is written, so the latest award is at hand if the scene
    // ends first. uiScript::menu clears the claim flag, so a claim has to be noticed while it is
    // up.
    a.award = game::coincollectionShared::coinIncr;
    if (game::coincollectionShared::claim) {
      a.claimed = true;
      writeWon(engine);
    }
  }
}

// Call this after the last afterFrame: it empties attempt_, which afterFrame expects to be filled
// once a scene has begun. An attempt without any play leaves no line.
void LevelStats::finish(sf::Engine& engine) {
  if (!attempt_) return;
  if (attempt_->complete) {
    if (!wonWritten_) writeWon(engine);
  } else if (attempt_->played) {
    write("unfinished", *attempt_, game::xpindicatorShared::ScoreMultiplier, engine,
          ", \"lost\": " + flag(attempt_->bombPending));
  }
  attempt_.reset();
}

void LevelStats::beginScene(sf::Engine& engine) {
  sceneBegun_ = true;
  const std::int32_t level = game::GameManagerShared::level;
  const bool special = level == game::GameManagerShared::spacialvar;
  // The same level and special flag mean another try, which keeps the start time and counts: after
  // two retries of level 4 the number is 3. A change in either starts afresh.
  if (level != levelKey_ || special != specialKey_) {
    levelKey_ = level;
    specialKey_ = special;
    levelEnteredAt_ = engine.time().now();
    attemptsAtLevel_ = 0;
    lossesAtLevel_ = 0;
  }
  Attempt a;
  a.level = level;
  a.special = special;
  a.stage = game::creater2Shared::difficulty;
  a.number = ++attemptsAtLevel_;
  attempt_ = a;
}

void LevelStats::trackCoins() {
  const std::int32_t now = game::coincollectionShared::coinspr;
  if (lastCoins_) {
    // Widened to 64 bits, since the difference of two 32-bit balances can overflow. A fall from
    // 500 to 200 adds 300 to spent_; the first balance seen counts as neither. Changes within one
    // frame show only as their net sum.
    const std::int64_t change = static_cast<std::int64_t>(now) - *lastCoins_;
    (change > 0 ? earned_ : spent_) += std::abs(change);
  }
  lastCoins_ = now;
}

void LevelStats::writeWon(sf::Engine& engine) {
  const Attempt& a = *attempt_;
  // If the bar was never seen full, the whole play time stands in.
  std::string extra = ", \"barFullSeconds\": " + seconds(a.barFullSeconds.value_or(a.playSeconds));
  // Runs from the first try at the level, so lost attempts and time in menus are included, unlike
  // playSeconds.
  extra += ", \"levelSeconds\": " + seconds(a.completeAt.value_or(engine.time().now()) - levelEnteredAt_);
  extra += ", \"award\": " + std::to_string(a.award) + ", \"claimed\": " + flag(a.claimed);
  write("won", a, a.multiplierAtEnd, engine, extra);
  wonWritten_ = true;
  // No longer matches the stored key, so beginScene resets the counts even if the number comes up
  // again.
  levelKey_ = -1;  // the next start of this level number is a new level
}

// `extra` must be empty or begin with a comma, as it is pasted between two fields. Level, stage
// and times come from the attempt, while hits, score and coins are read from shared state at the
// moment of writing.
void LevelStats::write(const char* event, const Attempt& a, std::int32_t multiplier, sf::Engine& engine,
                       const std::string& extra) {
  using namespace game;
  std::string line = "{\"event\": \"" + std::string(event) + "\", \"seed\": " + std::to_string(seed_);
  if (!skill_.empty()) line += ", \"skill\": " + quoted(skill_);
  line += ", \"level\": " + std::to_string(a.level) + ", \"special\": " + flag(a.special);
  line += ", \"stage\": " + std::to_string(a.stage) + ", \"attempt\": " + std::to_string(a.number);
  line += ", \"losses\": " + std::to_string(lossesAtLevel_);
  line += ", \"time\": " + seconds(engine.time().now()) + ", \"playSeconds\": " + seconds(a.playSeconds);
  line += ", \"hits\": " + std::to_string(static_cast<long long>(controller1Shared::juicebar));
  line += ", \"bar\": " + std::to_string(GameManagerShared::healthbarmaxValue);
  line += ", \"multiplier\": " + std::to_string(multiplier) + ", \"maxMultiplier\": " + std::to_string(a.maxMultiplier);
  line += ", \"maxSpeed\": " + seconds(a.maxSpeed) + ", \"multiplierSeconds\": [";
  for (std::size_t i = 0; i < a.multiplierSeconds.size(); ++i)
    line += (i ? ", " : "") + seconds(a.multiplierSeconds[i]);
  line += "], \"score\": " + std::to_string(controller1Shared::score);
  line += ", \"coins\": " + std::to_string(coincollectionShared::coinspr) + ", \"earned\": " + std::to_string(earned_);
  // var runs one ahead of the count printed: 3 is written as 2 guns.
  line += ", \"spent\": " + std::to_string(spent_) + ", \"guns\": " + std::to_string(buygunShared::var - 1);
  line += ", \"gunNo\": " + std::to_string(shopmechanismShared::gunNo) + extra + liveCounts(engine) + "}\n";
  // Flushed after every line; one failure leaves complete_ false, and nothing here sets it back.
  std::fputs(line.c_str(), file_);
  // A killed run keeps its finished levels.
  if (std::fflush(file_) != 0 || std::ferror(file_)) complete_ = false;
}

}  // namespace app
