// The input bytes are a save file. The real store opens it (setting aside what is damaged), every
// record the game keeps is read as every type, the game's own load brings the values into range,
// and then a level-end save and one batch are written and must read back as written.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/save/SaveLoad.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveBatch.h"
#include "platform/common/SaveStore.h"

namespace fs = std::filesystem;

namespace {

// Every key the game reads or writes, whatever its type.
const std::vector<std::string> kKeys = {"level",
                                        "difficulty",
                                        "highscore",
                                        "coins",
                                        "var",
                                        "gunNo",
                                        "pistol",
                                        "vibrate",
                                        "taphint",
                                        "volume",
                                        "spacialvar",
                                        "enemy",
                                        "enemyIntervalmin",
                                        "enemyIntervalmax",
                                        "healthbarmaxValue",
                                        "unlockamount",
                                        "unlockamountpine",
                                        "unlockamountguava",
                                        "unlockamountpapaya",
                                        "pistolprice",
                                        "goldgunprice",
                                        "scifiprice",
                                        "candygunprice",
                                        "watergunprice",
                                        "2",
                                        "3",
                                        "4",
                                        "5",
                                        "6",
                                        "7",
                                        "100",
                                        "101",
                                        "105",
                                        "120",
                                        "123",
                                        ""};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "save fuzz: %s\n", what.c_str());
  std::abort();
}

void expect(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

// Compares representations, not values: with == a NaN that was kept intact would count as changed,
// and -0.0 read back as 0.0 would pass.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A private folder for the file and whatever the store sets aside next to it; on tmpfs where
// there is one, so the store's syncs cost nothing.
fs::path makeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // A non-empty TMPDIR wins, then /dev/shm if it is a folder, then the system temp folder.
  fs::path base = tmp && *tmp ? fs::path(tmp)
                              : (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
  std::string pattern = (base / "splatfall-fuzz-save-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) fail("cannot make a temp folder under " + base.string());
  return pattern;
}

// A one-object-per-level copy of the shop path the game's object records name, and the object
// that loads and saves.
struct World {
  fs::path folder = makeFolder();
  sf::Engine engine{1};
  game::SaveLoad* saveLoad = nullptr;
  sf::Slider* slider = nullptr;
  sf::SceneObject* tag = nullptr;

  World() {
    // SPLATFALL_FUZZ_ECHO=1 shows the store's and the game's log lines, for a reproducer.
    engine.log().setEcho(std::getenv("SPLATFALL_FUZZ_ECHO") != nullptr);
    // The builder captures this and fills the pointers, so the World must stay at one address;
    // copying is deleted below.
    engine.scenes().registerScene("fuzz", [this](sf::Scene& s) {
      sf::SceneObject& canvas = s.create("shop canvas");
      sf::SceneObject& card = s.create("shop card", &canvas);
      sf::SceneObject& buy = s.create("buy pistol", &card);
      // The tag sits at shop canvas, shop card, buy pistol, pistol price tag. Changing a name or a
      // parent here breaks the lookup of records that hold this path.
      tag = &s.create("pistol price tag", &buy);
      sf::SceneObject& holder = s.create("save and load");
      slider = &holder.add<sf::Slider>(0.0f, 1.0f, 1.0f);
      saveLoad = &holder.add<game::SaveLoad>();
      saveLoad->slider = slider;
    });
    engine.scenes().load("fuzz");
    engine.frame(0.0f);
  }
  ~World() {
    // The scene goes first, while the engine and the folder are still there. The error code keeps
    // a failed removal from throwing out of the destructor.
    engine.scenes().unloadCurrent();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Empties the folder but keeps it, so neither the last database nor files set aside beside it
  // can influence the next input.
  void clearFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  }
};

// The function-local static delays building the engine and the scene until the first input
// arrives.
World& world() {
  static World w;
  return w;
}

// Reads the key as each type, with and without a default, and as an object record.
void readEveryWay(sf::SaveStore& s, sf::Scene& scene, const std::string& key) {
  (void)s.exists(key);
  (void)s.loadInt(key);
  (void)s.loadFloat(key);
  (void)s.loadBool(key);
  (void)s.load(key, std::int32_t{7});
  (void)s.load(key, 0.5f);
  (void)s.load(key, true);
  (void)s.load(key, glm::vec3(1.0f, 2.0f, 3.0f));
  (void)s.loadObject(key, scene);
}

// Holds the bounds that Load() must establish whatever the file contained. It reads the game's
// shared globals, so it has to run before anything else changes them.
void checkLoadedValues(const World& w) {
  using namespace game;
  expect(GameManagerShared::level >= 1, "level below 1");
  expect(creater2Shared::difficulty >= 2 && creater2Shared::difficulty <= 7, "difficulty outside 2..7");
  expect(creater2Shared::enemy >= 1 && creater2Shared::enemy <= 2, "enemy outside 1..2");
  // The maximum must be strictly above the minimum: 3 and 4 pass, 3 and 3 fail as an empty
  // interval.
  expect(creater2Shared::enemyIntervalmin >= 1 && creater2Shared::enemyIntervalmin < creater2Shared::enemyIntervalmax,
         "empty enemy interval");
  expect(GameManagerShared::healthbarmaxValue >= 1, "health bar maximum below 1");
  expect(coincollectionShared::coinspr >= 0, "negative coins");
  expect(shopmechanismShared::gunNo >= 0 && shopmechanismShared::gunNo <= 5, "gunNo outside 0..5");
  expect(buygunShared::var >= 1 && buygunShared::var <= 7, "var outside 1..7");
  for (float fill : {unlockbarShared::fillvalue, unlockbarShared::fillvaluepine, unlockbarShared::fillvalueguava,
                     unlockbarShared::fillvaluepapaya}) {
    // Comparisons with NaN are false, so a NaN fill fails here without a separate test.
    expect(fill >= 0.0f && fill <= 1.0f, "fill amount outside 0..1");
  }
  expect(std::isfinite(w.slider->value()), "volume not finite");
}

// Compares the stored records with the live globals after Save(). It must run before the batch,
// which overwrites "level" and "volume" with other values.
void checkSavedValues(sf::SaveStore& s, const World& w) {
  using namespace game;
  const struct {
    const char* key;
    std::int32_t value;
  } ints[] = {{"level", GameManagerShared::level},
              {"difficulty", creater2Shared::difficulty},
              {"highscore", xpindicatorShared::highscore},
              {"coins", coincollectionShared::coinspr},
              {"enemy", creater2Shared::enemy},
              {"enemyIntervalmin", creater2Shared::enemyIntervalmin},
              {"enemyIntervalmax", creater2Shared::enemyIntervalmax},
              {"healthbarmaxValue", GameManagerShared::healthbarmaxValue},
              {"spacialvar", GameManagerShared::spacialvar}};
  for (const auto& i : ints)
    expect(s.loadInt(i.key) == i.value, std::string("saved \"") + i.key + "\" reads back changed");
  // Floats are compared by their bits, so the stored value must match exactly, without a
  // tolerance.
  expect(sameBits(s.loadFloat("unlockamount"), unlockbarShared::fillvalue),
         "saved \"unlockamount\" reads back changed");
  expect(sameBits(s.loadFloat("volume"), w.slider->value()), "saved \"volume\" reads back changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = world();
  w.clearFolder();
  const std::string path = (w.folder / "save.db").string();
  {
    // The enclosing block closes the stream, so the bytes are in the file before the store opens
    // it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write " + path);
  }
  // Shared state and the slider outlive an input. Resetting both makes a result depend on the
  // current bytes alone, so a crash can be reproduced from its one file.
  game::resetSharedState();
  w.slider->setValue(1.0f);

  auto owned = std::make_unique<sf::SaveStore>(w.engine.log(), path);
  // The reference is taken before ownership moves to the engine's services. Moving the unique_ptr
  // leaves the store at the same address, so s stays usable until the service is removed at the
  // end.
  sf::SaveStore& s = *owned;
  w.engine.services().set<sf::SaveStore>(std::move(owned));
  // This must hold for damaged input too: the store is expected to end up usable whatever bytes it
  // was given.
  expect(s.readable(), "a fresh store could not be started in a writable folder");

  // Goes through the raw records before the game's load. Object records are applied to the live
  // scene, so an input can change the objects in it.
  for (const std::string& key : kKeys) readEveryWay(s, w.engine.scene(), key);

  w.saveLoad->Load();
  checkLoadedValues(w);
  w.saveLoad->LoadGun();
  w.saveLoad->loadspacial();
  w.saveLoad->loadvibration();

  // The level-end save, then one batch of every type.
  w.saveLoad->Save();
  checkSavedValues(s, w);
  const float nan = std::nanf("");
  // A record in the input may have switched the tag off, so it is made active before its state is
  // saved under "2".
  w.tag->activate();
  const sf::SaveResult batch = s.transaction([&](sf::SaveBatch& b) {
    b.save("level", std::int32_t{-5});
    b.save("volume", nan);
    b.save("vibrate", false);
    // Edge values for a float round trip: negative zero, the smallest subnormal and a number close
    // to the float maximum. Together with the NaN above they show up a lost sign, a flush to zero
    // or rounding.
    b.save("101", glm::vec3(-0.0f, 1e-45f, 3.4e38f));
    b.save("2", *w.tag);
  });
  expect(batch.ok, "the batch failed: " + batch.error);
  expect(s.loadInt("level") == -5, "batched int reads back changed");
  expect(sameBits(s.loadFloat("volume"), nan), "batched NaN reads back changed");
  // The default is the opposite of the saved false, so a missing record fails the check as well.
  expect(!s.load("vibrate", true), "batched bool reads back changed");
  const glm::vec3 v = s.load("101", glm::vec3(0.0f));
  expect(sameBits(v.x, -0.0f) && sameBits(v.y, 1e-45f) && sameBits(v.z, 3.4e38f), "batched vec3 reads back changed");
  // Switching the tag off first gives the record something to do; otherwise the check would pass
  // even if loading it had no effect.
  w.tag->deactivate();
  expect(s.loadObject("2", w.engine.scene()) && w.tag->isActive(), "batched object record does not apply");

  // Drops the store, after which s must not be used. The next call clears the folder, and by then
  // no registered store should be working in it.
  w.engine.services().remove<sf::SaveStore>();
  w.tag->activate();
  return 0;
}
