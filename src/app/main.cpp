/*
 * Turns the command line into options and runs the game with them, returning its exit code; help
 * prints the usage and returns 0, bad options return 2.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
  app::processStart();
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(app::usage().c_str(), stdout);
      return 0;
    }
  }
  const app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  return app::run(parsed.options);
}
