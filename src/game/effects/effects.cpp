#include "game/effects/effects.h"
