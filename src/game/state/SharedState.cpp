/*
 * Assigns every class's start values into the existing shared instances, so references bound to
 * them stay valid.
 */
#include "game/state/SharedState.h"

namespace game {

void resetSharedState() {
#define SHARED_CLASS(cls) cls##Shared::values = {};
#define SHARED_VALUE(cls, type, name, start)
#define SHARED_CLASS_END(cls)
#include "game/state/SharedValues.def"
#undef SHARED_CLASS
#undef SHARED_VALUE
#undef SHARED_CLASS_END
}

}  // namespace game
