#include "game/effects/snowflask.h"
