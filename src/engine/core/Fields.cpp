/*
 * Lists a component's reference fields by letting its describe call back into this object, pairing
 * each address with functions that know the real type behind it. Names are kept as views, so their
 * text must outlive the entries.
 */
#include "engine/core/Fields.h"

#include "engine/core/Scene.h"

namespace sf {

void Fields::add(const Field& field) { fields_.push_back(field); }

void Fields::operator()(std::string_view name, ObjRef& field) {
  // A handle accepts any object, so this assign cannot fail.
  add({name, &field,
       [](void* address, SceneObject& target) {
         *static_cast<ObjRef*>(address) = target.ref();
         return true;
       },
       [](const void* address, const Scene& scene) -> std::vector<SceneObject*> {
         SceneObject* target = scene.resolve(*static_cast<const ObjRef*>(address));
         if (!target) return {};
         return {target};
       }});
}

const Fields::Field* Fields::find(std::string_view name) const {
  for (const Field& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

Fields Fields::of(Component& c) {
  Fields fields;
  c.describe(fields);
  return fields;
}

}  // namespace sf
