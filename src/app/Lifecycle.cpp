/*
 * Keeps one flag, `held_`, that stops game time and sound together and is cleared by a tap, a key
 * or a return to a covering ad. SDL's events come in through `handle`, called directly or by the
 * event watch, and become leave, come back or quit. The same lock guards these changes and the
 * engine frame, so a save from another thread never falls inside a frame.
 */
#include "app/Lifecycle.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/gl/Graphics.h"
#include "engine/gl/UiPainter.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/ui/CanvasMapping.h"
#include "game/save/EarningsSave.h"
#include "platform/common/AdService.h"

namespace app {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr glm::vec4 kDim{0.078f, 0.102f, 0.227f, 0.62f};  // night blue #141A3A over the field
constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kAccent{1.0f, 0.478f, 0.102f, 1.0f};  // #FF7A1A
constexpr glm::vec4 kText{0.169f, 0.169f, 0.227f, 1.0f};  // #2B2B3A
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Rounds up, so that anything freed shows: 1 byte gives 1 KiB, 1024 give 1 and 1025 give 2.
std::string kib(std::size_t bytes) { return sf::formatInt(static_cast<std::int32_t>((bytes + 1023) / 1024)) + " KiB"; }

}  // namespace

Lifecycle::Lifecycle(sf::Engine& engine) : engine_(engine) {}

Lifecycle::~Lifecycle() { unwatchSdl(); }

bool Lifecycle::adCovers() const {
  const auto* ads = engine_.services().find<sf::AdService>();
  return ads && ads->overlay().has_value();
}

void Lifecycle::saveEarnings() { (void)game::saveEarnings(engine_); }

void Lifecycle::leave() {
  // The mutex is recursive because SDL can deliver an event on the thread that already holds it
  // for a frame; a plain mutex would deadlock there.
  Guard guard(lock_);
  // One departure can bring several events, such as focus lost and then minimized. Only the first
  // pauses and logs, but each one saves.
  if (!held_) {
    held_ = true;
    engine_.setPaused(true);
    if (auto* audio = engine_.services().find<sf::AudioDevice>()) audio->pause();
    engine_.log().write("app left: game paused");
  }
  saveEarnings();
}

bool Lifecycle::pauseByKey() {
  Guard guard(lock_);
  // Refusing while held leaves the key to `takeKey`, which resumes; pausing on top of an ad would
  // leave the game held once the ad had gone.
  if (held_ || adCovers()) return false;
  held_ = true;
  engine_.setPaused(true);
  if (auto* audio = engine_.services().find<sf::AudioDevice>()) audio->pause();
  engine_.log().write("game paused");
  return true;
}

void Lifecycle::toggleMute() {
  if (auto* audio = engine_.services().find<sf::AudioDevice>()) audio->setMuted(!audio->muted());
}

void Lifecycle::comeBack() {
  Guard guard(lock_);
  // A covering ad is its own paused screen: its end lets play go on as it always does.
  if (held_ && adCovers()) resume();
}

void Lifecycle::quit() {
  Guard guard(lock_);
  saveEarnings();
}

void Lifecycle::resume() {
  held_ = false;
  // Under an ad the engine has to stay paused, so only the hold is lifted and the sound comes
  // back; otherwise game time runs again.
  engine_.setPaused(adCovers());
  if (auto* audio = engine_.services().find<sf::AudioDevice>()) audio->resume();
  engine_.log().write("app back: game playing");
}

bool Lifecycle::takePress(std::int32_t id) {
  Guard guard(lock_);
  if (!held_ || adCovers()) return false;
  resume();
  // Remembers which finger resumed, so its later moves and release do not reach the game as a
  // gesture without a press.
  resumingPointer_ = id;
  return true;
}

bool Lifecycle::takeRest(std::int32_t id, bool release) {
  Guard guard(lock_);
  // An empty optional equals no id, so with no resuming pointer every event passes on. Moves keep
  // the id; only the release clears it, after which the same id can press normally.
  if (resumingPointer_ != id) return false;
  if (release) resumingPointer_.reset();
  return true;
}

bool Lifecycle::takeKey() {
  Guard guard(lock_);
  if (!held_ || adCovers()) return false;
  resume();
  return true;
}

bool Lifecycle::pausedScreenShown() const { return held_ && !adCovers(); }

void Lifecycle::lowMemory(sf::Graphics* graphics) {
  Guard guard(lock_);
  std::string line = "low memory: freed";
  std::size_t total = 0;
  if (graphics) {
    // The line is built in pieces: this part ends in a comma and the particle part follows. With
    // no graphics the line simply goes from "freed" to the particle buffers.
    const sf::GraphicsRelease g = graphics->releaseCaches();
    line += " " + sf::formatInt(g.drawer.meshes) + " GPU meshes not drawn (" + kib(g.drawer.meshBytes) +
            "), frame targets (" + kib(g.targetBytes) + "), draw lists (" + kib(g.drawer.scratchBytes) + "),";
    total += g.bytes();
  }
  std::size_t particleBytes = 0;
  std::int32_t emitters = 0;
  if (sf::Scene* scene = engine_.scenes().current()) {
    scene->forEachObject([&](sf::SceneObject& o) {
      for (const auto& c : o.components()) {
        auto* emitter = dynamic_cast<sf::ParticleEmitter*>(c.get());
        if (!emitter) continue;
        const std::size_t bytes = emitter->releaseSpare();
        // Only emitters that gave something back are counted, so the number in the log can be
        // lower than the number in the scene.
        if (bytes > 0) ++emitters;
        particleBytes += bytes;
      }
    });
  }
  line += " particle buffers of " + sf::formatInt(emitters) + " idle emitters (" + kib(particleBytes) + ")";
  total += particleBytes;
  std::size_t soundBytes = 0;
  if (auto* audio = engine_.services().find<sf::AudioDevice>()) soundBytes = audio->releaseCaches();
  // The total is rounded once from the byte sum, so it may differ from the printed parts: three
  // parts of 100 bytes show 1 KiB each and 1 KiB in all.
  line += ", converted sounds not playing (" + kib(soundBytes) + "); " + kib(total + soundBytes) + " in all";
  engine_.log().write(line);
}

void Lifecycle::paint(sf::UiPainter& painter, const sf::CanvasMapping& mapping) const {
  if (!pausedScreenShown()) return;
  // Rectangles go through the mapping, but radii, blurs and text sizes are bare lengths and need
  // the scale by hand, or they would keep their size while the card shrank.
  const float s = mapping.scale();
  auto rect = [&](const sf::UiRect& r) { return mapping.canvasToWindow(r); };
  painter.roundedRect(rect(sf::CanvasMapping::canvasRect()), 0.0f, kDim);

  // Card, bars and pill share the centre line x = 540: the card spans 190 to 890, the bars 470 to
  // 520 and 560 to 610, the pill 220 to 860. Moving one means moving the others.
  const sf::UiRect card{{190.0f, 560.0f}, {700.0f, 420.0f}};
  painter.roundedRect(rect({card.min + glm::vec2(0.0f, 16.0f), card.size}), 36.0f * s, kShadow, 28.0f * s);
  painter.roundedRect(rect(card), 36.0f * s, kCard);
  // The pause sign: two rounded orange bars.
  for (const float x : {470.0f, 560.0f}) {
    painter.roundedRect(rect({{x, card.min.y + 60.0f}, {50.0f, 150.0f}}), 18.0f * s, kAccent);
  }
  painter.text("PAUSED", 96.0f * s, rect({{card.min.x, card.min.y + 240.0f}, {card.size.x, 130.0f}}),
               sf::TextAlign::Center, sf::TextVAlign::Middle, kText);

  // The way on: an orange pill under the card, above the guns.
  const sf::UiRect pill{{220.0f, 1060.0f}, {640.0f, 170.0f}};
  // The shadow is drawn first, 12 units lower, so the pill covers all but its edge. The radius of
  // 85 is half the height of 170, which makes the ends round.
  painter.roundedRect(rect({pill.min + glm::vec2(0.0f, 12.0f), pill.size}), 85.0f * s, kShadow, 20.0f * s);
  painter.roundedRect(rect(pill), 85.0f * s, kAccent);
  const sf::TextEffect shadow{sf::TextEffect::Kind::Shadow, {0.0f, 0.0f, 0.0f, 0.3f}, 4.0f * s};
  painter.text("tap to continue", 72.0f * s, rect(pill), sf::TextAlign::Center, sf::TextVAlign::Middle, kWhite, shadow);
}

void Lifecycle::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND: leave(); break;
    case SDL_APP_DIDENTERFOREGROUND: comeBack(); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: leave(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: comeBack(); break;
        default: break;
      }
      break;
    default: break;
  }
}

int Lifecycle::watch(void* self, SDL_Event* e) {
  static_cast<Lifecycle*>(self)->handle(*e);
  // SDL ignores what an event watch returns, so the event still reaches the queue and the event
  // pump.
  return 0;
}

void Lifecycle::watchSdl() {
  if (watching_) return;
  SDL_AddEventWatch(&Lifecycle::watch, this);
  watching_ = true;
}

void Lifecycle::unwatchSdl() {
  if (!watching_) return;
  // SDL finds the watch by callback and pointer together, so both must match those given in
  // `watchSdl`. Left in place after destruction, it would call into a dead object.
  SDL_DelEventWatch(&Lifecycle::watch, this);
  watching_ = false;
}

}  // namespace app
