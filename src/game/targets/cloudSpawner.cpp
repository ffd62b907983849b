#include "game/targets/cloudSpawner.h"
