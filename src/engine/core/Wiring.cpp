#include "engine/core/Wiring.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace sf {

namespace {

// First object of each path in creation order, as findByPath answers, built once per scene.
class PathIndex {
 public:
  explicit PathIndex(const Scene& scene) {
    scene.forEachObject([&](SceneObject& o) { byPath_.try_emplace(o.path(), &o); });
  }
  [[nodiscard]] SceneObject* operator()(const std::string& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string, SceneObject*> byPath_;
};

}  // namespace

std::vector<Wire> rowsWithin(const Scene& scene, std::span<const Wire> rows) {
  const PathIndex at(scene);
  std::vector<Wire> kept;
  for (const Wire& row : rows) {
    if (at(row.owner) && at(row.target)) kept.push_back(row);
  }
  return kept;
}

std::vector<std::string> applyWiring(Scene& scene, std::span<const Wire> rows) {
  const PathIndex at(scene);

  std::vector<std::string> problems;
  for (const Wire& row : rows) {
    const std::string what = typeName(*row.component) + "." + std::string(row.field) + " of \"" + row.owner + "\"";
    SceneObject* owner = at(row.owner);
    if (!owner) {
      problems.push_back(what + ": no such object");
      continue;
    }
    Component* component = row.find(*owner);
    if (!component) {
      problems.push_back(what + ": no such component");
      continue;
    }
    const Fields fields = Fields::of(*component);
    const Fields::Field* field = fields.find(row.field);
    if (!field) {
      problems.push_back(what + ": no such field");
      continue;
    }
    SceneObject* target = at(row.target);
    if (!target) {
      problems.push_back(what + ": no object at \"" + row.target + "\"");
    } else if (!field->assign(field->address, *target)) {
      problems.push_back(what + ": \"" + row.target + "\" lacks the component");
    }
  }
  return problems;
}

std::vector<std::string> unsetFields(const Scene& scene) {
  std::vector<std::string> unset;
  scene.forEachObject([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      Component& component = *c;
      const Fields fields = Fields::of(component);
      for (const Fields::Field& f : fields.list()) {
        if (f.targets(f.address, scene).empty()) {
          unset.push_back(o.path() + " " + typeName(typeid(component)) + "." + std::string(f.name));
        }
      }
    }
  });
  return unset;
}

void wireScene(Scene& scene, std::span<const Wire> rows) {
  std::vector<std::string> problems = applyWiring(scene, rows);
  for (std::string& line : unsetFields(scene)) problems.push_back(std::move(line) + " is not wired");
  for (const std::string& line : problems) scene.engine().log().write("wiring: " + line);
}

}  // namespace sf
