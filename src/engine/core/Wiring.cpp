/*
 * Connects component fields to scene objects from rows that name both ends by path. Each pass
 * builds an index of the scene's objects by name, resolves the rows through it and collects
 * problems as text instead of stopping at the first. wireScene() applies the rows, then looks for
 * fields still without a target, and logs both kinds.
 */
#include "engine/core/Wiring.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace sf {

namespace {

// First object of each path in creation order, as findByPath answers: the objects by their own
// name, built once per scene; a candidate's ancestors are checked against the rest of the path.
class PathIndex {
 public:
  // `order` numbers the objects as they are visited, so matches found under different names can be
  // compared.
  explicit PathIndex(const Scene& scene) {
    std::size_t order = 0;
    scene.forEachObject([&](SceneObject& o) { byName_[o.name()].push_back({order++, &o}); });
  }
  [[nodiscard]] SceneObject* operator()(std::string_view path) const {
    // A name may hold a '/' itself, so every tail of the path is a candidate name.
    const Entry* first = nullptr;
    // For "a/b/c" the names tried are "a/b/c", "b/c" and "c".
    for (std::size_t from = 0; from != std::string_view::npos;) {
      if (auto it = byName_.find(path.substr(from)); it != byName_.end()) {
        for (const Entry& e : it->second) {
          // Entries of one name are in ascending order, so once one is later than the best match,
          // the rest are too.
          if (first && first->order < e.order) break;
          if (isAt(*e.object, path)) {
            first = &e;
            break;
          }
        }
      }
      from = path.find('/', from);
      if (from != std::string_view::npos) ++from;
    }
    return first ? first->object : nullptr;
  }

 private:
  struct Entry {
    std::size_t order;
    SceneObject* object;
  };

  // True when `o.path()` is `path`.
  static bool isAt(const SceneObject& o, std::string_view path) {
    const std::string& name = o.name();
    if (!path.ends_with(name)) return false;
    // The name uses up the whole path, so only a root matches.
    if (path.size() == name.size()) return o.parent() == nullptr;
    // Cannot wrap, as the path is longer than the name here. For "root/arm/hand" and "hand" it is
    // 13 - 4 - 1 = 8, the place of the last '/', and the parent is then checked against
    // "root/arm".
    const std::size_t rest = path.size() - name.size() - 1;
    return path[rest] == '/' && o.parent() && isAt(*o.parent(), path.substr(0, rest));
  }

  // Keys view the objects' names, which stay put while the index lives.
  std::unordered_map<std::string_view, std::vector<Entry>> byName_;
};

}  // namespace

// Keeps, in their order, the rows whose owner and target both exist in this scene; components and
// fields are not checked.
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
    // A lambda, so the text is built only for rows that fail.
    const auto what = [&] {
      return typeName(*row.component) + "." + std::string(row.field) + " of \"" + row.owner + "\"";
    };
    SceneObject* owner = at(row.owner);
    if (!owner) {
      problems.push_back(what() + ": no such object");
      continue;
    }
    Component* component = row.find(*owner);
    if (!component) {
      problems.push_back(what() + ": no such component");
      continue;
    }
    const Fields fields = Fields::of(*component);
    const Fields::Field* field = fields.find(row.field);
    if (!field) {
      problems.push_back(what() + ": no such field");
      continue;
    }
    SceneObject* target = at(row.target);
    // The owner's side is checked first, so a row reports one problem at most, and a failed row
    // does not hold up the next.
    if (!target) {
      problems.push_back(what() + ": no object at \"" + row.target + "\"");
    } else if (!field->assign(field->address, *target)) {
      problems.push_back(what() + ": \"" + row.target + "\" lacks the component");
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
        // Judged by the field's current targets, not by the rows, so a field set in some other way
        // is not reported.
        if (f.targets(f.address, scene).empty()) {
          unset.push_back(o.path() + " " + typeName(typeid(component)) + "." + std::string(f.name));
        }
      }
    }
  });
  return unset;
}

void wireScene(Scene& scene, std::span<const Wire> rows) {
  // Applying comes first, or every field the rows are about to fill would be listed as unset. A
  // failed row can lead to two lines, its own and one for the field left empty.
  std::vector<std::string> problems = applyWiring(scene, rows);
  for (std::string& line : unsetFields(scene)) problems.push_back(std::move(line) + " is not wired");
  for (const std::string& line : problems) scene.engine().log().write("wiring: " + line);
}

}  // namespace sf
