#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

class Component;

/// Delayed calls keyed by (owner, name), since a callable cannot be compared. Calls
/// scheduled while due calls run wait for the next pass.
class Scheduler {
 public:
  void add(const Component* owner, std::string_view name, double due, std::function<void()> fn);
  void cancel(const Component* owner, std::string_view name);
  [[nodiscard]] bool pending(const Component* owner, std::string_view name) const;
  /// The due time of the earliest pending call of that name, or nothing.
  [[nodiscard]] std::optional<double> due(const Component* owner, std::string_view name) const;
  /// Drops every call of `owner` (its component is going away).
  void dropOwner(const Component* owner);
  /// Drops every call whose owner `gone(owner)` says is going away; one pass for many owners.
  template <class Pred>
  void dropIf(Pred gone) {
    for (auto& c : calls_) {
      if (gone(c.owner)) c.cancelled = true;
    }
  }
  void clear() { calls_.clear(); }
  /// Runs the calls due at `now`, in due-time order, ties in scheduling order.
  void runDue(double now);
  [[nodiscard]] std::size_t size() const { return calls_.size(); }
  /// Calls not cancelled yet (`size()` also holds cancelled ones until the next pass).
  [[nodiscard]] std::size_t pendingCount() const;

 private:
  struct Call {
    std::uint64_t sequence;
    double due;
    std::string name;
    const Component* owner;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace sf
