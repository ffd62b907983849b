#pragma once
#include <string_view>

#include "platform/SaveStore.h"

namespace game {

/// A record read as the game reads every typed record: the stored value when the key exists,
/// else `def`. Never writes.
template <class T>
[[nodiscard]] T readWithDefault(sf::SaveStore& store, std::string_view key, T def) {
  return store.exists(key) ? store.load<T>(key) : store.load(key, def);
}

}  // namespace game
