#pragma once
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneObject.h"

namespace sf {

class Component;
class Scene;

/// One row of a scene's wiring: the field named `field` of the first component of `component`'s
/// type on the object at path `owner` points at the object at path `target` (or at that object's
/// component of the field's type; a list field gets it appended). Paths are
/// `SceneObject::path()`s, looked up as `Scene::findByPath` does.
struct Wire {
  std::string owner;
  const std::type_info* component;
  Component* (*find)(const SceneObject& owner);
  std::string_view field;
  std::string target;
};

/// A row for the component of type C on `owner`.
template <class C>
[[nodiscard]] Wire wire(std::string owner, std::string_view field, std::string target) {
  return {std::move(owner), &typeid(C), [](const SceneObject& o) -> Component* { return o.template get<C>(); }, field,
          std::move(target)};
}

/// Applies the rows in order. Returns one line for each row it could not apply: a missing
/// owner or target, an owner without the component, an unknown field, a target without the
/// component the field points at.
[[nodiscard]] std::vector<std::string> applyWiring(Scene& scene, std::span<const Wire> rows);

/// The rows whose owner and target both exist in `scene`: the wiring of a scene built from a
/// part of another's builders.
[[nodiscard]] std::vector<Wire> rowsWithin(const Scene& scene, std::span<const Wire> rows);

/// One line ("path type.field") for each described field of the scene's components that points
/// nowhere.
[[nodiscard]] std::vector<std::string> unsetFields(const Scene& scene);

/// Applies the rows, then logs every problem of `applyWiring` and `unsetFields` as a line
/// starting "wiring: ". Call it once the scene's builders have run.
void wireScene(Scene& scene, std::span<const Wire> rows);

}  // namespace sf
