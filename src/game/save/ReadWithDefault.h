#pragma once
#include <string_view>

#include "platform/common/SaveStore.h"

namespace game {

/// A record read as the game reads every typed record: the stored value when the key exists,
/// else `def`. A record of another type gives `def` too (with the store's line), never a
/// zero that would mean something else here. Never writes.
template <class T>
[[nodiscard]] T readWithDefault(sf::SaveStore& store, std::string_view key, T def) {
  return store.load(key, def);
}

}  // namespace game
