#pragma once
#include <chrono>

namespace app {

/// When the process started (the first call, made at the top of main()).
std::chrono::steady_clock::time_point processStart();

}  // namespace app
