#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"

namespace {

using sf::ColliderShape;
using sftest::ContactRecorder;
using sftest::EngineFixture;
using sftest::withCollider;
using testing::ElementsAre;
using testing::IsEmpty;

// A camera at z = 10 looking at the z = 0 plane; targets on that plane, a trigger zone
// covering the view in front of them, and a small crate on the line of sight to the melon.
struct PickScene {
  EngineFixture f;
  std::vector<std::string> journal;
  sf::Camera* camera = nullptr;

  PickScene() {
    f.engine.setViewport({0, 160, 1080, 1600});  // letterboxed inside the 1080x1920 window
    camera = &f.add("camera").add<sf::Camera>();
    camera->object().setPosition({0, 0, 10});
    withCollider(f, "apple", {1.5f, 2, 0}, ColliderShape::sphere(0.5f)).add<ContactRecorder>(journal);
    withCollider(f, "melon", {-1.5f, -2, 0}, ColliderShape::box({0.5f, 0.5f, 0.5f})).add<ContactRecorder>(journal);
    withCollider(f, "crate", {-1.05f, -1.4f, 3}, ColliderShape::box({0.15f, 0.15f, 0.15f}))
        .add<ContactRecorder>(journal);
    withCollider(f, "zone", {0, 0, 5}, ColliderShape::box({20, 20, 0.5f}), true).add<ContactRecorder>(journal);
    f.frame();
  }
  glm::vec2 screenOf(glm::vec3 world) const { return camera->worldToScreen(world, f.engine.viewport()); }
};

TEST(Pick, ATapReachesTheNearestColliderUnderThePointer) {
  struct Case {
    const char* name;
    glm::vec3 aimAt;  // a world point under the tap
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"apple", {1.5f, 2, 0}, {"apple.pressed", "apple.released"}},
      {"apple_rim", {1.5f, 2.45f, 0}, {"apple.pressed", "apple.released"}},
      {"crate_in_front_of_melon", {-1.5f, -2, 0}, {"crate.pressed", "crate.released"}},
      {"melon_beside_crate", {-1.9f, -2.4f, 0}, {"melon.pressed", "melon.released"}},
      {"empty_spot", {0, 0, 0}, {}},
      {"just_off_the_apple", {1.5f, 2.6f, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickScene s;
    s.f.engine.input().tap(s.screenOf(c.aimAt));
    s.f.frame();
    EXPECT_EQ(s.journal, c.expected);
  }
}

TEST(Pick, NothingOutsideTheViewOrWithoutACamera) {
  PickScene s;
  s.f.engine.input().tap({540, 100});  // the letterbox bar above the view
  s.f.frame();
  EXPECT_THAT(s.journal, IsEmpty());

  s.camera->setEnabled(false);
  s.f.engine.input().tap(s.screenOf({1.5f, 2, 0}));
  s.f.frame();
  EXPECT_THAT(s.journal, IsEmpty());
}

TEST(Pick, APressOnAMovingTargetGoesWhereItIsNow) {
  PickScene s;
  sf::SceneObject& apple = *s.f.scene().find("apple");
  apple.setPosition({0, -3, 0});
  s.f.engine.input().queuePointer({sf::PointerEvent::Kind::Press, s.screenOf({0, -3, 0})});
  s.f.frame();
  // The release goes where the press went, wherever the pointer is then.
  s.f.engine.input().queuePointer({sf::PointerEvent::Kind::Release, s.screenOf({1.5f, 2, 0})});
  s.f.frame();
  EXPECT_THAT(s.journal, ElementsAre("apple.pressed", "apple.released"));
}

}  // namespace
