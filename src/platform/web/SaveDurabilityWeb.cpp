#include "platform/common/SaveDurability.h"

#include <emscripten.h>

namespace {

// The page's copy of the save folder into IndexedDB (saves.js), waited for inside the frame
// that saved (Asyncify) and never longer than the copy's deadline. Its answer: 0 copied,
// 1 no room, 2 refused, 3 no answer in time, 4 another tab owns the save, 5 no storage.
// clang-format off
EM_ASYNC_JS(int, sfCopySaveFolder, (), {
  return await Module['splatfallCopySave']();
});
// clang-format on

}  // namespace

namespace sf {

std::string makeDurable(const std::string&) {
  switch (sfCopySaveFolder()) {
    case 0: return {};
    case 1: return "the browser's storage for this site is full (IndexedDB)";
    case 2: return "the browser's storage (IndexedDB) refused the copy";
    case 3: return "the browser's storage (IndexedDB) did not complete the copy within 1 s";
    case 4: return "another tab of the game took over the save";
    default: return "the browser gives the page no storage (IndexedDB)";
  }
}

}  // namespace sf
