#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace sf {

/// App-wide services by type (audio device, save store, ad service, vibrator). The app sets
/// them up; components reach them through `engine().services()`. Scene loads keep them.
class Services {
 public:
  /// Installs (or replaces) the service of type T; returns it.
  template <class T>
  T& set(std::unique_ptr<T> service) {
    T& ref = *service;
    entries_.insert_or_assign(typeid(T), Entry(service.release(), [](void* p) { delete static_cast<T*>(p); }));
    return ref;
  }
  /// The service of type T, or nullptr when none is installed.
  template <class T>
  [[nodiscard]] T* find() const {
    auto it = entries_.find(typeid(T));
    return it == entries_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void remove() {
    entries_.erase(typeid(T));
  }

 private:
  using Entry = std::unique_ptr<void, void (*)(void*)>;
  std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace sf
