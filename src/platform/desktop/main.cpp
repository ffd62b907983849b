// The game on the desktop: a window, or a headless run, from the command line.
#include <optional>

#include "app/BalanceFile.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "app/ProcessStart.h"
#include "app/Run.h"
#include "platform/desktop/DesktopLoop.h"

int main(int argc, char** argv) {
  app::processStart();
  app::Options options;
  if (const std::optional<int> code = app::Run::readCommandLine(argc, argv, options)) return *code;
  if (const std::optional<int> code = app::applyBalanceFile(options.balance)) return *code;
  app::Run run;
  if (const std::optional<int> code = run.open(options, {})) return *code;
  const bool headless = run.options().headless;
  return run.finish(headless ? app::runHeadless(run.engine(), run.options(), run.session()) : app::runWindowed(run));
}
