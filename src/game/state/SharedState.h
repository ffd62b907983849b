#pragma once
#include <cstdint>

// Class-wide values shared by the game's components. Each struct holds one class's values
// with their app-start values; the component class inherits it, so `controller1::xp` reads
// as the value's documented name. Every value exists once for the whole run of the app and
// survives scene reloads; `resetSharedState()` models a fresh app start.

namespace game {

/// An opaque handle on an object of the host platform (null until looked up).
using PlatformHandle = void*;

struct GameManagerValues {
  std::int32_t level = 0;
  std::int32_t healthbarmaxValue = 0;
  std::int32_t spacialvar = 0;
  bool pistol = false;
};
struct GameManagerShared {
  static inline GameManagerValues values{};
  static inline std::int32_t& level = values.level;
  static inline std::int32_t& healthbarmaxValue = values.healthbarmaxValue;
  static inline std::int32_t& spacialvar = values.spacialvar;
  static inline bool& pistol = values.pistol;
};

struct controller1Values {
  float juicebar = 0.0f;
  bool normalspawn = true;
  float xp = 5.0f;
  std::int32_t score = 0;
  bool vibrate = false;
};
struct controller1Shared {
  static inline controller1Values values{};
  static inline float& juicebar = values.juicebar;
  static inline bool& normalspawn = values.normalspawn;
  static inline float& xp = values.xp;
  static inline std::int32_t& score = values.score;
  static inline bool& vibrate = values.vibrate;
};

struct powermoverValues {
  float speed = 5.0f;
};
struct powermoverShared {
  static inline powermoverValues values{};
  static inline float& speed = values.speed;
};

struct randomspawnValues {
  float producet = 1.1f;
};
struct randomspawnShared {
  static inline randomspawnValues values{};
  static inline float& producet = values.producet;
};

struct creater1Values {
  float producetime = 1.0f;
};
struct creater1Shared {
  static inline creater1Values values{};
  static inline float& producetime = values.producetime;
};

struct creater2Values {
  std::int32_t difficulty = 0;
  std::int32_t spawnobj = 0;
  std::int32_t spawnobjextra = 0;
  std::int32_t afterobj = 0;
  std::int32_t spawnextra = 0;
  std::int32_t enemy = 0;
  std::int32_t enemyIntervalmin = 0;
  std::int32_t enemyIntervalmax = 0;
  bool extraspawned = false;
};
struct creater2Shared {
  static inline creater2Values values{};
  static inline std::int32_t& difficulty = values.difficulty;
  static inline std::int32_t& spawnobj = values.spawnobj;
  static inline std::int32_t& spawnobjextra = values.spawnobjextra;
  static inline std::int32_t& afterobj = values.afterobj;
  static inline std::int32_t& spawnextra = values.spawnextra;
  static inline std::int32_t& enemy = values.enemy;
  static inline std::int32_t& enemyIntervalmin = values.enemyIntervalmin;
  static inline std::int32_t& enemyIntervalmax = values.enemyIntervalmax;
  static inline bool& extraspawned = values.extraspawned;
};

struct RainingmoneyValues {
  std::int32_t spawnobjS = 0;
  std::int32_t afterobjS = 0;
  std::int32_t enemyIntervalminS = 3;
  std::int32_t enemyIntervalmaxS = 8;
  std::int32_t obj = 0;
  // An extra schedule that nothing drives yet.
  std::int32_t spawnextraS = 0;
  std::int32_t spawnobjextraS = 0;
  bool extraspawnedS = false;
};
struct RainingmoneyShared {
  static inline RainingmoneyValues values{};
  static inline std::int32_t& spawnobjS = values.spawnobjS;
  static inline std::int32_t& afterobjS = values.afterobjS;
  static inline std::int32_t& enemyIntervalminS = values.enemyIntervalminS;
  static inline std::int32_t& enemyIntervalmaxS = values.enemyIntervalmaxS;
  static inline std::int32_t& obj = values.obj;
  static inline std::int32_t& spawnextraS = values.spawnextraS;
  static inline std::int32_t& spawnobjextraS = values.spawnobjextraS;
  static inline bool& extraspawnedS = values.extraspawnedS;
};

struct coincollectionValues {
  std::int32_t coinspr = 0;
  std::int32_t coins = 0;
  std::int32_t coinIncr = 30;
  bool claim = false;
};
struct coincollectionShared {
  static inline coincollectionValues values{};
  static inline std::int32_t& coinspr = values.coinspr;
  static inline std::int32_t& coins = values.coins;
  static inline std::int32_t& coinIncr = values.coinIncr;
  static inline bool& claim = values.claim;
};

struct xpindicatorValues {
  std::int32_t RealScore = 0;
  std::int32_t ScoreMultiplier = 0;
  std::int32_t highscore = 0;
};
struct xpindicatorShared {
  static inline xpindicatorValues values{};
  static inline std::int32_t& RealScore = values.RealScore;
  static inline std::int32_t& ScoreMultiplier = values.ScoreMultiplier;
  static inline std::int32_t& highscore = values.highscore;
};

struct unlockbarValues {
  float fillvalue = 0.0f;
  float fillvaluepine = 0.0f;
  float fillvalueguava = 0.0f;
  float fillvaluepapaya = 0.0f;
};
struct unlockbarShared {
  static inline unlockbarValues values{};
  static inline float& fillvalue = values.fillvalue;
  static inline float& fillvaluepine = values.fillvaluepine;
  static inline float& fillvalueguava = values.fillvalueguava;
  static inline float& fillvaluepapaya = values.fillvaluepapaya;
};

struct shopmechanismValues {
  std::int32_t gunNo = 0;
};
struct shopmechanismShared {
  static inline shopmechanismValues values{};
  static inline std::int32_t& gunNo = values.gunNo;
};

struct buygunValues {
  std::int32_t var = 1;
};
struct buygunShared {
  static inline buygunValues values{};
  static inline std::int32_t& var = values.var;
};

struct weatherValues {
  std::int32_t snowlevel = 0;
};
struct weatherShared {
  static inline weatherValues values{};
  static inline std::int32_t& snowlevel = values.snowlevel;
};

struct vibrationValues {
  PlatformHandle playerClass = nullptr;
  PlatformHandle currentActivity = nullptr;
  PlatformHandle vibrator = nullptr;
};
/// Handles looked up once, on the first vibration, and kept for the app's life.
struct vibrationShared {
  static inline vibrationValues values{};
  static inline PlatformHandle& playerClass = values.playerClass;
  static inline PlatformHandle& currentActivity = values.currentActivity;
  static inline PlatformHandle& vibrator = values.vibrator;
};

/// Restores every class-wide value to its app-start value (a fresh run of the app).
void resetSharedState();

}  // namespace game
