#include "platform/common/SaveDurability.h"

#include <emscripten.h>

namespace {

// Copies the persisted folders (IDBFS) into IndexedDB and waits for the transaction to
// complete; the frame that saved resumes afterwards (Asyncify).
EM_ASYNC_JS(int, sfSyncFileSystem, (), {
  return await new Promise(function(resolve) {
    FS.syncfs(
        false, function(error) {
          if (error) console.warn('splatfall: IndexedDB did not take the save file:', error);
          resolve(error ? 1 : 0);
        });
  });
});

}  // namespace

namespace sf {

std::string makeDurable(const std::string&) {
  if (sfSyncFileSystem() != 0) return "the browser's storage (IndexedDB) did not take it";
  return {};
}

}  // namespace sf
