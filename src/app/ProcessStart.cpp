/*
 * Keeps one steady-clock reading, taken on the first call, to measure from.
 */
#include "app/ProcessStart.h"

namespace app {

std::chrono::steady_clock::time_point processStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

}  // namespace app
