/*
 * Plays the game through pointer taps, with one decision pass per frame. afterFrame refreshes its
 * timing and scene cache, then handles a shown ad, a pause, the menus and last the guns; a stage
 * that applies ends the pass. uiWait spaces out the menu taps. With a reaction time set, look
 * records the targets of each pass and inLine reads them back late, so a gun fires at what a
 * player with that lag would expect.
 */
#include "harness/Autoplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/UiNames.h"
#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "harness/Fingers.h"
#include "platform/common/AdService.h"

namespace app {

namespace {

namespace ui = content::ui;

// The guns of the shop, cheapest first as the shop shows them.
constexpr const char* kGunKeys[] = {ui::kPistol, ui::kWater, ui::kCandy, ui::kGold, ui::kScifi};

// The whole text must be one number: "120" gives 120, while an empty label, "12x" or a value too
// large for int gives nullopt.
std::optional<int> labelNumber(const sf::SceneObject* obj) {
  const sf::Label* label = obj ? obj->get<sf::Label>() : nullptr;
  if (!label) return std::nullopt;
  int n = 0;
  const char* first = label->text.data();
  const char* last = first + label->text.size();
  auto [ptr, ec] = sf::compat::fromChars(first, last, n);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return n;
}

}  // namespace

std::optional<Skill> Skill::named(const std::string& name) {
  // The values follow the field order: reaction, missRate, bombChance, tapGap, reactionSpread.
  // Only expert sets the last, so the other two tap at once unless they fumble.
  if (name == "expert") return Skill{0.05f, 0.02f, 0.005f, 3, 0.05f};
  if (name == "casual") return Skill{0.15f, 0.1f, 0.03f, 6};
  if (name == "novice") return Skill{0.3f, 0.3f, 0.15f, 10};
  return std::nullopt;
}

Autoplay::Autoplay(Skill skill, std::uint64_t seed, AutoplayGoals goals)
    : skill_(skill), goals_(goals), random_(seed ^ 0x9E3779B97F4A7C15ull) {}

// Either goal is enough by itself, and with none set this stays false.
bool Autoplay::goalsMet() const {
  return (goals_.levels && levelsWon_ >= *goals_.levels) || (goals_.losses && lossesHandled_ >= *goals_.losses);
}

// Drops what belongs to the old scene: controllers, handles, queued taps and target history.
// outcome_ and cheapest_ must survive, because a win or retry is counted on the next scene's menu
// and the last shop price decides whether to go back there.
void Autoplay::newScene(sf::Scene& scene) {
  sceneId_ = scene.id();
  for (Gun& g : guns_) {
    g.controller = nullptr;
    g.pendingTap.reset();
    g.judgedBombs.clear();
  }
  shotAt_.clear();
  named_.clear();
  scene.forEachObject([&](sf::SceneObject& o) {
    if (auto* c = o.get<game::controller1>()) guns_[0].controller = c;
    if (auto* c = o.get<game::controller2>()) guns_[1].controller = c;
    const auto [it, added] = named_.try_emplace(o.name(), Named{o.ref()});
    // A repeated name loses its shortcut, and find then asks the scene itself.
    if (!added) it->second.unique = false;
  });
  history_.clear();
  claimed_ = false;
  inLoss_ = triedContinue_ = false;
  resumedAt_.reset();
  shopVisited_ = false;
  uiWait(std::max<std::int64_t>(reactionFrames_, 6));
}

void Autoplay::afterFrame(sf::Engine& engine, Fingers& input) {
  frame_ = static_cast<std::int64_t>(engine.time().frame());
  screenTaken_ = false;
  sf::Scene* scene = engine.scenes().current();
  if (!scene || engine.scenes().loadPending()) return;
  // A zero delta keeps the previous dt_, which is a divisor below.
  if (engine.time().delta() > 0.0f) dt_ = engine.time().delta();
  // A reaction of 0.15 s at 1/60 s per frame gives 9 frames.
  reactionFrames_ = static_cast<std::int64_t>(std::lround(skill_.reaction / dt_));
  if (scene->id() != sceneId_) newScene(*scene);

  if (auto* ads = engine.services().find<sf::AdService>()) {
    if (const auto shown = ads->overlay()) {
      // A rewarded ad is watched to its end; an interstitial is closed.
      if (shown->kind == sf::AdKind::Interstitial && uiReady()) {
        tapAt(input, input.adCloseButton(), 1);
        uiWait(std::max<std::int64_t>(reactionFrames_, 6));
      }
      return;
    }
  }
  if (engine.paused()) return;
  // Runs before the menu check, so history_ gains one entry per pass even while a panel is up;
  // inLine counts its lag in entries.
  if (reactionFrames_ > 0) look(*scene);
  if (playMenus(*scene, input)) return;
  if (onTop(*scene, ui::kTapLeft)) {
    if (inLoss_) {  // play is back after a rewarded ad
      inLoss_ = false;
      ++lossesHandled_;
      resumedAt_ = frame_;
    }
    // After a continue the loss goal ends the session here, one second into resumed play (60
    // frames at 1/60 s). A retried loss ends it from the menu instead.
    if (resumedAt_ && goals_.losses && lossesHandled_ >= *goals_.losses &&
        frame_ - *resumedAt_ >= static_cast<std::int64_t>(std::lround(1.0f / dt_))) {
      input.quit();
      return;
    }
    shoot(*scene, input);
  }
}

// Returns true whenever a known panel is up, even if it only waits for uiReady, so that afterFrame
// does not shoot behind it.
bool Autoplay::playMenus(sf::Scene& scene, Fingers& input) {
  const auto waitAfterTap = [&] { uiWait(std::max<std::int64_t>(reactionFrames_, 6)); };

  if (onTop(scene, ui::kClaimButton)) {
    if (!uiReady() || claimed_) return true;
    // One claim leads on: the award counts up while the return to the menu is due.
    if (!tapControl(scene, input, ui::kClaimButton)) {
      waitAfterTap();
      return true;
    }
    claimed_ = true;
    outcome_ = Outcome::Won;
    // 2.5 s outlasts the 2 s that uiScript::claim waits before the reload.
    uiWait(static_cast<std::int64_t>(std::lround(2.5f / dt_)));
    return true;
  }

  if (onTop(scene, ui::kRetryButton)) {
    // The first sight of the lose panel only starts the reaction pause; taps come on later passes.
    if (!inLoss_) {
      inLoss_ = true;
      triedContinue_ = false;
      waitAfterTap();
    }
    if (!uiReady()) return true;
    if (!triedContinue_) {
      tapControl(scene, input, ui::kContinueButton);
      // Set whether or not the button could be tapped, so the next ready pass moves on to a retry.
      // If play resumes instead, afterFrame counts the loss.
      triedContinue_ = true;
      uiWait(std::max<std::int64_t>(reactionFrames_, static_cast<std::int64_t>(std::lround(0.5f / dt_))));
    } else {
      // No ad came up: play the level again.
      tapControl(scene, input, ui::kRetryButton);
      outcome_ = Outcome::Retried;
      uiWait(static_cast<std::int64_t>(std::lround(1.0f / dt_)));
    }
    return true;
  }

  if (onTop(scene, ui::kStoreLaterButton)) {
    if (uiReady()) {
      // The prompt is followed once per scene; after a shop visit it is put off.
      tapControl(scene, input, shopVisited_ ? ui::kStoreLaterButton : ui::kStoreShopButton);
      waitAfterTap();
    }
    return true;
  }

  if (onTop(scene, ui::kShopBackButton)) {
    if (!uiReady()) return true;
    const std::optional<int> balance = labelNumber(find(scene, ui::amountOf(ui::kShopBalance)));
    std::optional<int> cheapest;
    const char* buy = nullptr;
    for (const char* key : kGunKeys) {
      if (!find(scene, ui::priceTag(key))) continue;  // bought: the tag is gone
      const std::optional<int> price = labelNumber(find(scene, ui::priceLabel(key)));
      if (!price) continue;
      if (!cheapest || *price < *cheapest) cheapest = price;
      // Picks the first affordable gun in key order, one per pass. shopVisited_ is set only when a
      // pass finds nothing to buy.
      if (!buy && balance && *price <= *balance) buy = key;
    }
    // -1 means the shop showed no priced gun, while an empty cheapest_ means it has not been read
    // yet.
    cheapest_ = cheapest.value_or(-1);
    if (buy) {
      tapControl(scene, input, ui::buyButton(buy).c_str());
    } else {
      tapControl(scene, input, ui::kShopBackButton);
      shopVisited_ = true;
    }
    waitAfterTap();
    return true;
  }

  if (onTop(scene, ui::kPlayButton)) {
    // Counted before the uiReady check, and outcome_ is cleared at once, so a menu that stays up
    // for many frames counts one result.
    if (outcome_ == Outcome::Won) ++levelsWon_;
    if (outcome_ == Outcome::Retried) ++lossesHandled_;
    outcome_ = Outcome::None;
    if (!uiReady()) return true;
    if (goalsMet()) {
      tapControl(scene, input, ui::kQuitButton);
    } else {
      const std::optional<int> balance = labelNumber(find(scene, ui::amountOf(ui::kMenuBalance)));
      // The shop is worth a visit if it was never read or the balance covers the last price: with
      // 500 as cheapest, 499 coins lead to Play and 500 to the shop.
      const bool gunWithinReach = !cheapest_ || (*cheapest_ >= 0 && balance && *balance >= *cheapest_);
      tapControl(scene, input, !shopVisited_ && gunWithinReach ? ui::kShopButton : ui::kPlayButton);
    }
    waitAfterTap();
    return true;
  }
  return false;
}

// Gives the kind of the nearest target on the gun's line and puts its handle in `first`, which is
// left untouched when the result is None.
Autoplay::Kind Autoplay::inLine(sf::Scene& scene, const Gun& gun, sf::ObjRef& first) const {
  const game::ShootingController& c = *gun.controller;
  if (!c.gun) return Kind::None;
  const glm::vec3 origin = c.gun->position();
  const glm::vec3 along = -c.gun->right();
  // With no lag, or too little history for a speed, a real ray cast answers instead.
  if (reactionFrames_ == 0 || history_.size() < 2) {
    const auto hit = sf::Physics::rayCast(scene, origin, along, c.range);
    if (!hit) return Kind::None;
    first = hit->ref;
    return game::targetKind(*hit->object);
  }
  // What the player saw a reaction time ago, carried forward at the speed it saw then.
  const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(reactionFrames_), history_.size() - 2);
  const std::vector<Seen>& seen = history_[history_.size() - 1 - back];
  const std::vector<Seen>& before = history_[history_.size() - 2 - back];
  const float ahead = static_cast<float>(back);
  float nearest = c.range;
  Kind kind = Kind::None;
  for (const Seen& s : seen) {
    glm::vec3 p = s.position;
    for (const Seen& b : before) {
      // The step between the two entries is repeated `back` times: 0.1 units per frame over 9
      // frames moves the target 0.9. A target missing from `before` stays where it was seen.
      if (b.ref == s.ref) p += (s.position - b.position) * ahead;
    }
    const glm::vec3 to = p - origin;
    const float t = glm::dot(to, along);
    if (t < 0.0f || t > nearest) continue;
    // By Pythagoras this is the squared distance from the line, given a unit-length `along`. For
    // an offset of 3 along and 0.4 across, 9.16 - 9 = 0.16, a hit from radius 0.4 up.
    if (glm::dot(to, to) - t * t > s.radius * s.radius) continue;
    nearest = t;
    kind = s.kind;
    first = s.ref;
  }
  return kind;
}

void Autoplay::look(sf::Scene& scene) {
  std::vector<Seen> now;
  if (auto* targets = scene.findSystem<game::LiveTargets>()) {
    for (const game::LiveTargets::Entry& target : targets->live()) {
      const sf::SceneObject& o = *scene.resolve(target.ref);
      if (target.kind == Kind::None || !o.isActiveInHierarchy()) continue;
      const sf::Collider* collider = o.get<sf::Collider>();
      if (!collider || !collider->isLive() || collider->isTrigger()) continue;
      const sf::ColliderShape& shape = collider->shape();
      const glm::vec3 scale = o.worldScale();
      float radius = shape.radius;
      // A box is treated as a circle of its larger x or y half extent: 0.5 by 0.2 at scale 2 gives
      // radius 1.
      if (shape.kind == sf::ColliderShape::Kind::Box) radius = std::max(shape.halfExtents.x, shape.halfExtents.y);
      radius *= std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      now.push_back({target.ref, target.kind, o.position(), radius});
    }
  }
  history_.push_back(std::move(now));
  // The two extra entries leave room for the lagged frame and the one before it, which inLine
  // needs for the speed.
  const std::size_t keep = static_cast<std::size_t>(reactionFrames_) + 2;
  if (history_.size() > keep) history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(keep));
}

void Autoplay::shoot(sf::Scene& scene, Fingers& input) {
  for (Gun& g : guns_) {
    if (!g.controller) continue;
    sf::SceneObject* zone = find(scene, g.zone);
    const sf::UiElement* ui = zone ? zone->get<sf::UiElement>() : nullptr;
    if (!ui) continue;
    const sf::UiRect rect = ui->rect();
    const auto tap = [&] {
      // Anywhere on the middle half of the zone, as a thumb lands.
      const glm::vec2 at = rect.center() + glm::vec2(random_.range(-0.25f, 0.25f) * rect.size.x,
                                                     random_.range(-0.25f, 0.25f) * rect.size.y);
      tapAt(input, at, g.finger);
      g.lastTap = frame_;
    };
    // A queued tap holds the gun until it is due and then fires without looking at the line again,
    // which is how a late shot can miss.
    if (g.pendingTap) {
      if (frame_ >= *g.pendingTap) {
        g.pendingTap.reset();
        tap();
      }
      continue;
    }
    // With a tapGap of 3, a tap on frame 100 allows the next on frame 103.
    if (frame_ - g.lastTap < skill_.tapGap) continue;
    if (g.controller->frozen()) {  // the ice on the gun: tap it off
      tap();
      continue;
    }
    sf::ObjRef first;
    switch (inLine(scene, g, first)) {
      case Kind::Fruit:
      case Kind::Extra:
        // A target is shot once, by one finger: a second shot at a fruit already burst (still
        // on screen for a player who sees late) goes through it as a miss, which settles the pace.
        if (std::find(shotAt_.begin(), shotAt_.end(), first) != shotAt_.end()) break;
        // Noted before the draw below, so a fumbled shot uses up the target too. The list is
        // shared by both guns and forgets its oldest entry beyond 64.
        shotAt_.push_back(first);
        if (shotAt_.size() > 64) shotAt_.erase(shotAt_.begin());
        if (random_.range(0.0f, 1.0f) < skill_.missRate) {
          g.pendingTap = frame_ + random_.range(4, 16);
        } else if (skill_.reactionSpread > 0.0f) {
          // At 1/60 s per frame, a spread of 0.05 s adds 0 to 3 frames; even 0 goes out on the
          // next pass, not this one.
          g.pendingTap = frame_ + std::lround(random_.range(0.0f, skill_.reactionSpread) / dt_);
        } else {
          tap();
        }
        break;
      case Kind::Bomb:
        // Each gun judges a bomb once, so bombChance holds per bomb and not per frame. Drawn on
        // each of 10 frames, a chance of 0.15 would grow to about 0.8.
        if (std::find(g.judgedBombs.begin(), g.judgedBombs.end(), first) != g.judgedBombs.end()) break;
        g.judgedBombs.push_back(first);
        if (g.judgedBombs.size() > 64) g.judgedBombs.erase(g.judgedBombs.begin());
        if (skill_.bombChance > 0.0f && random_.range(0.0f, 1.0f) < skill_.bombChance) tap();
        break;
      case Kind::Breakable:
      case Kind::None: break;
    }
  }
}

sf::SceneObject* Autoplay::find(sf::Scene& scene, std::string_view name) const {
  const auto it = named_.find(name);
  // The handle shortcut holds only for a name that was unique at the scene's start; objects made
  // later or sharing a name need the search.
  if (it == named_.end() || !it->second.unique) return scene.find(name);
  sf::SceneObject* obj = scene.resolve(it->second.ref);
  return obj && obj->isActiveInHierarchy() ? obj : nullptr;
}

bool Autoplay::onTop(sf::Scene& scene, const char* name) {
  sf::SceneObject* obj = find(scene, name);
  const sf::UiElement* ui = obj ? obj->get<sf::UiElement>() : nullptr;
  auto* canvas = scene.findSystem<sf::UiSystem>();
  if (!ui || !canvas) return false;
  // One draw list serves the whole pass, so all checks in it judge the same screen; afterFrame
  // marks it stale.
  if (!screenTaken_) {
    screen_ = canvas->drawList();
    screenTaken_ = true;
  }
  // Only the centre counts: a control covered there is not on top, even if its edges show.
  return canvas->pickIn(screen_, ui->rect().center()) == obj;
}

bool Autoplay::tapControl(sf::Scene& scene, Fingers& input, const char* name) {
  if (!onTop(scene, name)) return false;
  const sf::SceneObject* obj = find(scene, name);
  // onTop has already established that the object and its UiElement exist.
  tapAt(input, obj->get<sf::UiElement>()->rect().center(), 1);
  return true;
}

void Autoplay::tapAt(Fingers& input, glm::vec2 canvasPos, std::int32_t finger) {
  const glm::vec2 at = input.toWindow(canvasPos);
  // Press and release share one pixel and one pass, so the tap cannot turn into a drag.
  input.pointer(sf::PointerEvent::Kind::Press, at, finger);
  input.pointer(sf::PointerEvent::Kind::Release, at, finger);
}

}  // namespace app
