#include "game/save/SaveLoad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Slider.h"
#include "game/state/Saturating.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveStore.h"

namespace game {

namespace {

// From its start the level bar grows while below the cap, so it ends at most one step short of
// cap + growth.
std::int32_t levelBarMostHits() {
  return std::max(tuning.barStart, saturatingAdd(tuning.barCap, tuning.barGrowth) - 1);
}

void reportFix(sf::Log& log, std::string_view key, const std::string& held, const std::string& used) {
  log.write("save: record \"" + std::string(key) + "\" held " + held + "; using " + used);
}

// Takes `sound` in place of a stored value the game cannot use, with one log line, and puts
// it back in the store with the load's repairs so the line does not come again at every start.
void settle(sf::Log& log, SaveTransaction& repairs, std::string_view key, std::int32_t& value, std::int32_t sound) {
  if (value == sound) return;
  reportFix(log, key, sf::formatInt(value), sf::formatInt(sound));
  value = sound;
  repairs.save(key, sound);
}

void clampInt(sf::Log& log, SaveTransaction& repairs, std::string_view key, std::int32_t& value, std::int32_t lo,
              std::int32_t hi) {
  settle(log, repairs, key, value, std::clamp(value, lo, hi));
}

// A fill amount: a non-finite value becomes 0, anything else is held to 0..1. Ten additions of
// 0.1 end a little above 1: that is a full bar as the game writes it, kept as it is.
void settleFill(sf::Log& log, SaveTransaction& repairs, std::string_view key, float& value) {
  constexpr float kFullAsWritten = 1.00001f;
  if (std::isfinite(value) && value >= 0.0f && value <= kFullAsWritten) return;
  const float sound = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  reportFix(log, key, sf::formatFloat(value), sf::formatFloat(sound));
  value = sound;
  repairs.save(key, sound);
}

}  // namespace

void SaveLoad::describe(sf::Fields& fields) { fields("slider", slider); }

sf::SaveStore* SaveLoad::store() const { return engine().services().find<sf::SaveStore>(); }

void SaveLoad::Load() {
  sf::SaveStore* s = store();
  if (!s) return;
  repairs_ = SaveTransaction();
  GameManagerShared::level = s->load("level", std::int32_t{1});
  if (GameManagerShared::level < 1) settle(log(), repairs_, "level", GameManagerShared::level, 1);
  creater2Shared::difficulty = s->load("difficulty", std::int32_t{2});
  // The stage counts fruit templates.
  clampInt(log(), repairs_, "difficulty", creater2Shared::difficulty, 2, 7);
  xpindicatorShared::highscore = s->load("highscore", std::int32_t{0});
  loadforice();
  loadforhealthbar();
  loadcoin();
  loadenemy();
  loadfillamount();
  LoadGun();
  loadspacial();
  loadtags();
  loadvibration();
  loadvolume();
  if (!repairs_.batch().records().empty()) repairs_.commit(s, log());
}

void SaveLoad::Save() {
  SaveTransaction t;
  t.save("level", GameManagerShared::level);
  t.save("difficulty", creater2Shared::difficulty);
  savehighscore(t);
  savefillamount(t);
  saveforice(t);
  saveforhealthbar(t);
  savecoin(t);
  saveenemy(t);
  savespacial(t);
  savevolume(t);
  t.commit(store(), log());
  if (sf::SaveStore* s = store()) s->checkpoint();
}

void SaveLoad::savecoin() {
  SaveTransaction t;
  savecoin(t);
  t.commit(store(), log());
}

void SaveLoad::savecoin(SaveTransaction& t) {
  t.save("coins", coincollectionShared::coinspr);
  t.logOnCommit("coin is save", "coin save failed");
}

void SaveLoad::savehighscore(SaveTransaction& t) { t.save("highscore", xpindicatorShared::highscore); }

void SaveLoad::LoadGun() {
  sf::SaveStore* s = store();
  if (!s) return;
  shopmechanismShared::gunNo = s->load("gunNo", std::int32_t{0});
  if (shopmechanismShared::gunNo < 0 || shopmechanismShared::gunNo > 5) {
    settle(log(), repairs_, "gunNo", shopmechanismShared::gunNo, 0);
  }
}

void SaveLoad::savespacial() {
  SaveTransaction t;
  savespacial(t);
  t.commit(store(), log());
}

void SaveLoad::savespacial(SaveTransaction& t) { t.save("spacialvar", GameManagerShared::spacialvar); }

void SaveLoad::loadspacial() {
  sf::SaveStore* s = store();
  if (!s) return;
  GameManagerShared::spacialvar = s->load("spacialvar", std::int32_t{3});
}

void SaveLoad::loadvibration() {
  sf::SaveStore* s = store();
  if (!s) return;
  controller1Shared::vibrate = s->load("vibrate", true);
}

void SaveLoad::savevolume() {
  SaveTransaction t;
  savevolume(t);
  t.commit(store(), log());
}

void SaveLoad::savevolume(SaveTransaction& t) {
  if (slider) t.save("volume", slider->value());
}

void SaveLoad::loadvolume() {
  sf::SaveStore* s = store();
  if (!s) return;
  float volume = s->load("volume", 1.0f);
  if (!std::isfinite(volume)) {
    reportFix(log(), "volume", sf::formatFloat(volume), "1");
    volume = 1.0f;
    repairs_.save("volume", volume);
  }
  if (slider) slider->setValue(volume);
}

void SaveLoad::loadtags() {
  sf::SaveStore* s = store();
  if (!s) return;
  buygunShared::var = s->load("var", std::int32_t{1});
  // Bounds the record loop below. Purchases stop "var" at 7; one beyond was not written by a
  // purchase, so it is held to the gun records that are there (each written before its "var").
  std::int32_t var = std::clamp(buygunShared::var, 1, 7);
  if (buygunShared::var > 7) {
    for (std::int32_t n = 2; n <= var; ++n) {
      if (!s->exists(sf::formatInt(n))) var = n - 1;
    }
  }
  settle(log(), repairs_, "var", buygunShared::var, var);
  for (std::int32_t n = 2; n <= buygunShared::var; ++n) {
    // A missing or mistyped record is logged by the store and changes nothing.
    s->loadObject(sf::formatInt(n), scene());
  }
  GameManagerShared::pistol = s->load("pistol", false);
}

void SaveLoad::saveforice(SaveTransaction& t) {
  t.save("enemyIntervalmin", creater2Shared::enemyIntervalmin);
  t.save("enemyIntervalmax", creater2Shared::enemyIntervalmax);
}

void SaveLoad::loadforice() {
  sf::SaveStore* s = store();
  if (!s) return;
  std::int32_t& lo = creater2Shared::enemyIntervalmin;
  std::int32_t& hi = creater2Shared::enemyIntervalmax;
  const std::int32_t defaultLo = tuning.enemyEveryMin;
  const std::int32_t defaultHi = tuning.enemyEveryMax;
  lo = s->load("enemyIntervalmin", defaultLo);
  hi = s->load("enemyIntervalmax", defaultHi);
  // The spawner draws from [lo, hi): an empty or non-positive range would never bring an enemy.
  if (lo < 1 || lo >= hi) {
    log().write("save: records \"enemyIntervalmin\" and \"enemyIntervalmax\" held " + sf::formatInt(lo) + " and " +
                sf::formatInt(hi) + "; using " + sf::formatInt(defaultLo) + " and " + sf::formatInt(defaultHi));
    lo = defaultLo;
    hi = defaultHi;
    repairs_.save("enemyIntervalmin", lo);
    repairs_.save("enemyIntervalmax", hi);
  }
}

void SaveLoad::saveforhealthbar(SaveTransaction& t) {
  t.save("healthbarmaxValue", GameManagerShared::healthbarmaxValue);
}

void SaveLoad::loadforhealthbar() {
  sf::SaveStore* s = store();
  if (!s) return;
  GameManagerShared::healthbarmaxValue = s->load("healthbarmaxValue", tuning.barStart);
  // A bar far beyond its most hits could never fill.
  std::int32_t& max = GameManagerShared::healthbarmaxValue;
  if (max < 1) {
    settle(log(), repairs_, "healthbarmaxValue", max, tuning.barStart);
  } else {
    clampInt(log(), repairs_, "healthbarmaxValue", max, 1, levelBarMostHits());
  }
}

void SaveLoad::loadcoin() {
  sf::SaveStore* s = store();
  if (!s) return;
  coincollectionShared::coinspr = s->load("coins", std::int32_t{0});
  if (coincollectionShared::coinspr < 0) settle(log(), repairs_, "coins", coincollectionShared::coinspr, 0);
}

void SaveLoad::saveenemy(SaveTransaction& t) { t.save("enemy", creater2Shared::enemy); }

void SaveLoad::loadenemy() {
  sf::SaveStore* s = store();
  if (!s) return;
  creater2Shared::enemy = s->load("enemy", std::int32_t{1});
  // The count indexes the enemy templates.
  clampInt(log(), repairs_, "enemy", creater2Shared::enemy, 1, 2);
}

void SaveLoad::savefillamount(SaveTransaction& t) {
  t.save("unlockamount", unlockbarShared::fillvalue);
  t.save("unlockamountpine", unlockbarShared::fillvaluepine);
  t.save("unlockamountguava", unlockbarShared::fillvalueguava);
  t.save("unlockamountpapaya", unlockbarShared::fillvaluepapaya);
}

void SaveLoad::loadfillamount() {
  sf::SaveStore* s = store();
  if (!s) return;
  struct Fill {
    const char* key;
    float& value;
  };
  for (const Fill& f :
       {Fill{"unlockamount", unlockbarShared::fillvalue}, Fill{"unlockamountpine", unlockbarShared::fillvaluepine},
        Fill{"unlockamountguava", unlockbarShared::fillvalueguava},
        Fill{"unlockamountpapaya", unlockbarShared::fillvaluepapaya}}) {
    f.value = s->load(f.key, 0.0f);
    settleFill(log(), repairs_, f.key, f.value);
  }
}

}  // namespace game
