#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// A handle into an `AssetLibrary<T>`: 0 is "none". Handles stay valid for the life of the
/// app (across scene loads); replacing an asset keeps its handle.
template <class T>
struct AssetHandle {
  std::uint32_t id = 0;
  [[nodiscard]] explicit operator bool() const { return id != 0; }
  friend bool operator==(AssetHandle, AssetHandle) = default;
  friend auto operator<=>(AssetHandle, AssetHandle) = default;
};

/// Named assets of one kind, registered by content at start-up and looked up by name or handle.
template <class T>
class AssetLibrary {
 public:
  /// The app-wide library of this kind (main thread only).
  static AssetLibrary& app() {
    static AssetLibrary library;
    return library;
  }

  /// Registers `asset` under `name`; a name given again replaces the asset (same handle,
  /// new version, so the GPU copy is refreshed).
  AssetHandle<T> add(std::string name, T asset) {
    if (AssetHandle<T> h = find(name)) {
      Entry& e = entries_[h.id - 1];
      e.asset = std::move(asset);
      ++e.version;
      return h;
    }
    entries_.push_back({std::move(name), std::move(asset), 1});
    return {static_cast<std::uint32_t>(entries_.size())};
  }
  /// The handle registered under `name`, or the empty handle.
  [[nodiscard]] AssetHandle<T> find(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].name == name) return {static_cast<std::uint32_t>(i + 1)};
    }
    return {};
  }
  /// The asset behind a handle, or nullptr for the empty or an unknown handle.
  [[nodiscard]] const T* get(AssetHandle<T> h) const {
    return h.id >= 1 && h.id <= entries_.size() ? &entries_[h.id - 1].asset : nullptr;
  }
  /// Bumped each time the asset behind `h` is replaced (0 for an unknown handle).
  [[nodiscard]] std::uint32_t version(AssetHandle<T> h) const {
    return h.id >= 1 && h.id <= entries_.size() ? entries_[h.id - 1].version : 0;
  }
  /// The name behind a handle ("" for an unknown handle).
  [[nodiscard]] std::string_view name(AssetHandle<T> h) const {
    return h.id >= 1 && h.id <= entries_.size() ? std::string_view(entries_[h.id - 1].name) : std::string_view();
  }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    T asset;
    std::uint32_t version;
  };
  std::vector<Entry> entries_;
};

}  // namespace sf
