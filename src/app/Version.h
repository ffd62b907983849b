#pragma once
#include <string>

namespace app {

/// "splatfall <version> (commit <hash>[-dirty])": the version and the commit the build came from
/// ("unknown" outside a git checkout), for --version.
[[nodiscard]] std::string versionLine();

}  // namespace app
