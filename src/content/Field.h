#pragma once
// Moved to content/field/; kept for the includers that still use the old path.
#include "content/field/Field.h"
