#include "platform/common/SaveDurability.h"

namespace sf {

// SQLite runs with synchronous=FULL: the commit returned after its fsync.
std::string makeDurable(const std::string&) { return {}; }

}  // namespace sf
