#pragma once
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneObject.h"

namespace sf {

/// The reference fields of one component, listed by its `Component::describe`, each under its
/// own name: an object, the first component of a type on an object, a handle, or a list of
/// objects. A scene's wiring rows fill them by name (see Wiring.h); an empty one is reported.
class Fields {
 public:
  struct Field {
    std::string_view name;
    void* address;
    /// Points the field at `target` (a list appends it); false, and the field unchanged, when
    /// `target` lacks the component.
    bool (*assign)(void* address, SceneObject& target);
    /// The objects the field points at (a component's object), in list order; empty when unset.
    std::vector<SceneObject*> (*targets)(const void* address, const Scene& scene);
  };

  template <class T>
  void operator()(std::string_view name, T*& field) {
    checkTarget<T>();
    add({name, &field, &assignPointer<T>, &pointerTargets<T>});
  }
  template <class T>
  void operator()(std::string_view name, std::vector<T*>& field) {
    checkTarget<T>();
    add({name, &field, &appendPointer<T>, &listTargets<T>});
  }
  void operator()(std::string_view name, ObjRef& field);

  [[nodiscard]] const std::vector<Field>& list() const { return fields_; }
  /// The field of that name, or nullptr.
  [[nodiscard]] const Field* find(std::string_view name) const;

  /// The fields `c` describes.
  [[nodiscard]] static Fields of(Component& c);

 private:
  // Out of line, so that each registration compiles to one call.
  void add(const Field& field);

  template <class T>
  static constexpr void checkTarget() {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "a reference field points at an object or a component");
  }
  // What a field of type T* takes from the object a row names.
  template <class T>
  static T* pick(SceneObject& target) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return &target;
    } else {
      return target.get<T>();
    }
  }
  template <class T>
  static SceneObject* objectOf(T* p) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return p;
    } else {
      return &p->object();
    }
  }
  template <class T>
  static bool assignPointer(void* address, SceneObject& target) {
    T* p = pick<T>(target);
    if (p) *static_cast<T**>(address) = p;
    return p != nullptr;
  }
  template <class T>
  static bool appendPointer(void* address, SceneObject& target) {
    T* p = pick<T>(target);
    if (p) static_cast<std::vector<T*>*>(address)->push_back(p);
    return p != nullptr;
  }
  template <class T>
  static std::vector<SceneObject*> pointerTargets(const void* address, const Scene& /*scene*/) {
    T* field = *static_cast<T* const*>(address);
    if (!field) return {};
    return {objectOf(field)};
  }
  template <class T>
  static std::vector<SceneObject*> listTargets(const void* address, const Scene& /*scene*/) {
    std::vector<SceneObject*> objects;
    for (T* p : *static_cast<const std::vector<T*>*>(address)) {
      if (p) objects.push_back(objectOf(p));
    }
    return objects;
  }

  std::vector<Field> fields_;
};

}  // namespace sf
