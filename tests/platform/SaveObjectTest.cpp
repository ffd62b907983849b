/*
 * Stores the active state of scene objects and reads it back, mostly into a scene that has changed
 * since the save. The fixture registers two scenes and loads the fuller one before each test. A
 * test finds an object by its path, saves it under a key, and later has the store apply that
 * record to the current scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"
#include "support/EngineFixture.h"

namespace {

// A level whose objects all start active, as a scene build makes them.
void buildLevel(sf::Scene& s) {
  sf::SceneObject& root = s.create("level");
  sf::SceneObject& doors = s.create("doors", &root);
  s.create("door", &doors);
  s.create("lamp", &root);
}

struct SaveObjectTest : ::testing::Test {
  sftest::EngineFixture f;
  // Must stay above path, whose initializer calls dir.file(): members are initialized in the order
  // they are declared.
  savetest::TempDir dir;
  std::string path = dir.file("save.db");

  void SetUp() override {
    f.engine.scenes().registerScene("level", buildLevel);
    // Has the root but no doors, so a record for level/doors/door finds no object here.
    f.engine.scenes().registerScene("empty", [](sf::Scene& s) { s.create("level"); });
    loadScene("level");
  }
  void loadScene(const char* name) {
    f.engine.scenes().load(name);
    f.frame();
  }
  sf::SceneObject& at(const char* p) {
    sf::SceneObject* o = f.scene().findByPath(p);
    EXPECT_NE(o, nullptr) << p;
    return *o;
  }
};

TEST_F(SaveObjectTest, AnInactiveObjectIsInactiveAgainAfterASceneReloadAndAReopenedStore) {
  at("level/doors/door").deactivate();
  {
    // The block closes this store, so the one opened below has to get both records from the file.
    sf::SaveStore store(f.engine.log(), path);
    ASSERT_TRUE(store.save("door", at("level/doors/door")));
    ASSERT_TRUE(store.save("lamp", at("level/lamp")));
  }
  loadScene("level");
  ASSERT_TRUE(at("level/doors/door").isActive()) << "the reload builds the door active again";

  sf::SaveStore store(f.engine.log(), path);
  EXPECT_TRUE(store.loadObject("door", f.scene()));
  EXPECT_TRUE(store.loadObject("lamp", f.scene()));
  EXPECT_FALSE(at("level/doors/door").isActive());
  EXPECT_TRUE(at("level/lamp").isActive());

  at("level/doors/door").activate();
  ASSERT_TRUE(store.save("door", at("level/doors/door")));
  // Switched off after the save, so only the stored record can make the door active again.
  at("level/doors/door").deactivate();
  EXPECT_TRUE(store.loadObject("door", f.scene()));
  EXPECT_TRUE(at("level/doors/door").isActive()) << "an active record reactivates";
}

TEST_F(SaveObjectTest, APathThatNoLongerExistsIsIgnoredWithALine) {
  sf::SaveStore store(f.engine.log(), path);
  ASSERT_TRUE(store.save("door", at("level/doors/door")));
  loadScene("empty");
  sf::LogCapture lines(f.engine.log());
  EXPECT_FALSE(store.loadObject("door", f.scene()));
  ASSERT_EQ(lines.lines().size(), 1u);
  EXPECT_EQ(lines.countContaining("level/doors/door"), 1);
  EXPECT_TRUE(at("level").isActive());
}

TEST_F(SaveObjectTest, AnObjectRecordIsNoNumberAndANumberIsNoObject) {
  sf::SaveStore store(f.engine.log(), path);
  ASSERT_TRUE(store.save("door", at("level/doors/door")));
  ASSERT_TRUE(store.save("coins", 3));
  sf::LogCapture lines(f.engine.log());
  EXPECT_EQ(store.load("door", 4), 4);
  EXPECT_FALSE(store.loadObject("coins", f.scene()));
  EXPECT_EQ(lines.lines().size(), 2u);
  // The refused object read left the number alone; a default of 0 would show if it had not.
  EXPECT_EQ(store.load("coins", 0), 3);
}

}  // namespace
