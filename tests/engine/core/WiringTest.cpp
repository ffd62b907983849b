/*
 * Runs wiring rows, each naming an owner path, a component field and a target path, against a
 * small scene and looks at what they leave in a test component. applyWiring returns the problems
 * of rows it could not apply, unsetFields lists what is still empty, and wireScene logs both. Each
 * test gets a fresh scene from the fixture, but the cases within one test share it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "support/EngineFixture.h"

namespace {

// Has no data: it only gives rows a component type to look for on their target.
class Probe : public sf::Component {};

/// One field of each kind a component can describe.
class Holder : public sf::Component {
 public:
  sf::SceneObject* object = nullptr;
  Probe* probe = nullptr;
  sf::ObjRef handle;
  std::vector<sf::SceneObject*> list;
  std::vector<Probe*> probes;

  // Unset fields are reported in this order, which the last test compares line by line.
  void describe(sf::Fields& fields) override {
    fields("object", object);
    fields("probe", probe);
    fields("handle", handle);
    fields("list", list);
    fields("probes", probes);
  }
};

// Members are initialised in the order written and the references build on those above them, so
// the order must hold. The tree is root/owner with the Holder, a/b with the Probe, and plain with
// neither.
struct Wiring : ::testing::Test {
  sftest::EngineFixture f;
  sf::SceneObject& root = f.add("root");
  sf::SceneObject& owner = f.add("owner", &root);
  Holder& holder = owner.add<Holder>();
  sf::SceneObject& a = f.add("a");
  sf::SceneObject& b = f.add("b", &a);
  Probe& probeB = b.add<Probe>();
  sf::SceneObject& plain = f.add("plain");

  static sf::Wire row(std::string_view field, std::string target) {
    return sf::wire<Holder>("root/owner", field, std::move(target));
  }
};

TEST_F(Wiring, RowsFillEachKindOfFieldByPathAndListsInRowOrder) {
  const std::vector<sf::Wire> rows = {row("object", "a"), row("probe", "a/b"), row("handle", "plain"),
                                      row("list", "a/b"), row("list", "a"),    row("probes", "a/b")};
  EXPECT_EQ(sf::applyWiring(f.scene(), rows), std::vector<std::string>{});
  EXPECT_EQ(holder.object, &a);
  EXPECT_EQ(holder.probe, &probeB);
  EXPECT_EQ(f.scene().resolve(holder.handle), &plain);
  // b comes before a although a was created first, because the list follows the rows.
  EXPECT_EQ(holder.list, (std::vector<sf::SceneObject*>{&b, &a}));
  EXPECT_EQ(holder.probes, std::vector<Probe*>{&probeB});
  EXPECT_EQ(sf::unsetFields(f.scene()), std::vector<std::string>{});
}

TEST_F(Wiring, ARowFindsTheFirstObjectOfItsPathInCreationOrderAsTheScenesOwnLookUp) {
  // Paths that a split at '/' or a walk down the hierarchy would get wrong.
  sf::SceneObject& late = f.add("late");
  sf::SceneObject& x1 = f.add("x", &late);
  sf::SceneObject& moved = f.add("moved");
  sf::SceneObject& early = f.add("early");
  f.add("moved", &early);
  moved.setParent(&early, false);                  // made first, now the second child of that name
  f.add("x", &late);                               // a second "late/x"
  sf::SceneObject& slashed = f.add("y/z", &late);  // a name with a slash
  sf::SceneObject& slashedRoot = f.add("late/y");
  f.add("z", &slashedRoot);  // "late/y/z" again, made after "late" + "y/z"
  struct Case {
    const char* path;
    sf::SceneObject* expected;
  };
  // x1 is the older of two children named x. moved wins although it joined early after its
  // namesake. late/y/z is the child named "y/z", made before the z under the root object "late/y".
  // A bare x or b finds nothing, since a path starts at a root object.
  const Case cases[] = {
      {"late/x", &x1}, {"early/moved", &moved}, {"late/y/z", &slashed}, {"x", nullptr}, {"late/y", &slashedRoot},
      {"a/b", &b},     {"b", nullptr},          {"", nullptr}};
  for (const Case& c : cases) {
    // A row that finds nothing leaves the field as it was, so without this the previous case's
    // object would still be there.
    holder.object = nullptr;
    static_cast<void>(sf::applyWiring(f.scene(), std::vector<sf::Wire>{row("object", c.path)}));
    EXPECT_EQ(holder.object, c.expected) << c.path;
    EXPECT_EQ(holder.object, f.scene().findByPath(c.path)) << c.path;
  }
}

TEST_F(Wiring, EachRowThatCannotBeAppliedIsReportedAndLeavesItsFieldAlone) {
  struct Case {
    const char* name;
    sf::Wire wire;
    std::string problem;
  };
  const Case cases[] = {
      {"missing owner", sf::wire<Holder>("owner", "object", "a"), "Holder.object of \"owner\": no such object"},
      {"owner without the component", sf::wire<Holder>("a", "object", "a"),
       "Holder.object of \"a\": no such component"},
      {"unknown field", row("objekt", "a"), "Holder.objekt of \"root/owner\": no such field"},
      {"missing target", row("object", "b"), "Holder.object of \"root/owner\": no object at \"b\""},
      {"target without the component", row("probe", "plain"),
       "Holder.probe of \"root/owner\": \"plain\" lacks the component"},
  };
  for (const Case& c : cases) {
    const std::vector<sf::Wire> rows = {c.wire};
    const std::vector<std::string> problems = sf::applyWiring(f.scene(), rows);
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.name << ": " << problems[0];
    // All five Holder fields are still empty, so neither this row nor an earlier one wrote
    // anything.
    EXPECT_EQ(sf::unsetFields(f.scene()).size(), 5u) << c.name;
  }
}

TEST_F(Wiring, TheSceneCheckLogsEveryFieldNoRowFilled) {
  sf::LogCapture log(f.engine.log());
  const std::vector<sf::Wire> rows = {row("object", "a"), row("probe", "a/b"), row("list", "missing")};
  sf::wireScene(f.scene(), rows);
  // Whole lines are compared below, so the type name has to be spelled as the engine prints it;
  // the table above gets by with a substring.
  const std::string holderType = sf::typeName(typeid(Holder));
  // The failed list row shows up twice, first as a row problem and then as an unset field.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "wiring: " + holderType + ".list of \"root/owner\": no object at \"missing\"",
                             "wiring: root/owner " + holderType + ".handle is not wired",
                             "wiring: root/owner " + holderType + ".list is not wired",
                             "wiring: root/owner " + holderType + ".probes is not wired",
                         }));
}

}  // namespace
