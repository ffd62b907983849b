#pragma once
#include <cstdint>

#include "game/state/Balance.h"

// Class-wide values shared by the game's components, listed once in SharedValues.def. Each
// class gets a struct of its values with their app-start values (`controller1Values`) and one
// of static references to the single instance (`controller1Shared`); the component class
// inherits the latter, so `controller1::xp` reads as the value's documented name. Every value
// exists once for the whole run of the app and survives scene reloads; `resetSharedState()`
// models a fresh app start.

namespace game {

/// An opaque handle on an object of the host platform (null until looked up).
using PlatformHandle = void*;

#define SHARED_CLASS(cls) struct cls##Values {
#define SHARED_VALUE(cls, type, name, start) type name = start;
#define SHARED_CLASS_END(cls) \
  }                           \
  ;
#include "game/state/SharedValues.def"
#undef SHARED_CLASS
#undef SHARED_VALUE
#undef SHARED_CLASS_END

#define SHARED_CLASS(cls) \
  struct cls##Shared {    \
    static inline cls##Values values{};
#define SHARED_VALUE(cls, type, name, start) static inline type& name = values.name;
#define SHARED_CLASS_END(cls) \
  }                           \
  ;
#include "game/state/SharedValues.def"
#undef SHARED_CLASS
#undef SHARED_VALUE
#undef SHARED_CLASS_END

/// Restores every class-wide value to its app-start value (a fresh run of the app).
void resetSharedState();

/// Calls `f(className, valueName, value, appStartValue)` for every class-wide value, in the
/// table's order; `value` is a reference to the shared instance.
template <class F>
void forEachSharedValue(F&& f) {
#define SHARED_CLASS(cls)
#define SHARED_VALUE(cls, type, name, start) f(#cls, #name, cls##Shared::name, type{start});
#define SHARED_CLASS_END(cls)
#include "game/state/SharedValues.def"
#undef SHARED_CLASS
#undef SHARED_VALUE
#undef SHARED_CLASS_END
}

}  // namespace game
