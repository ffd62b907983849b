/*
 * Holds log lines back until the store has answered, since which wording applies depends on the
 * commit's result.
 */
#include "game/save/SaveTransaction.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace game {

void SaveTransaction::logOnCommit(std::string done, std::string failed) {
  lines_.push_back({std::move(done), std::move(failed)});
}

void SaveTransaction::logAfterCommit(std::string line) {
  std::string same = line;
  lines_.push_back({std::move(line), std::move(same)});
}

bool SaveTransaction::commit(sf::SaveStore* store, sf::Log& log) {
  bool ok = false;
  if (store) {
    ok = static_cast<bool>(store->commit(batch_));
  } else {
    log.write("save: no save store; nothing was written");
  }
  for (const Line& line : lines_) log.write(ok ? line.done : line.failed);
  // Emptied after a failure too: the object can be filled again, but a second commit() does not
  // retry the lost records.
  batch_ = {};
  lines_.clear();
  return ok;
}

}  // namespace game
